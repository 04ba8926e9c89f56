/*
 * Blends weighted animation values into one skeleton's bone offsets and slot colours, then turns
 * the offsets into world transforms. A frame runs beginFrame, then for each layer beginLayer, the
 * add calls and endLayer, and last computeWorld, because boneWorld keeps returning the old
 * transforms until that runs. The add calls only gather sums; endLayer is what changes the pose.
 */
#include "platform/animation/skeleton_pose.h"

#include <algorithm>

namespace engine {
namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
}  // namespace

// Keeps a pointer to the skeleton data, so the data must outlive the pose. The vectors are sized
// here and the indices passed in later are not range checked.
SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(&data), offset_(data.bones.size()), boneSum_(data.bones.size()), world_(data.bones.size()), display_(data.slots.size()), color_(data.slots.size()), colorSum_(data.slots.size()) {
    resetSlots();
    computeWorld();
}

void SkeletonPose::resetSlots() {
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        display_[i] = data_->slots[i].defaultDisplay;
        color_[i] = data_->slots[i].color;
    }
}

// Displays are left alone, so one set by setDisplay holds across frames until it is set again or
// resetSlots runs.
void SkeletonPose::beginFrame() {
    std::fill(offset_.begin(), offset_.end(), Offset{});
    for (size_t i = 0; i < data_->slots.size(); ++i) color_[i] = data_->slots[i].color;
}

void SkeletonPose::beginLayer() {
    std::fill(boneSum_.begin(), boneSum_.end(), BoneSum{});
    std::fill(colorSum_.begin(), colorSum_.end(), ColorSum{});
}

void SkeletonPose::addRotate(int bone, float weight, float degrees) {
    BoneSum& s = boneSum_[bone];
    s.rotation += degrees * weight;
    s.rotationWeight += weight;
}

void SkeletonPose::addTranslate(int bone, float weight, Vec2 offset) {
    BoneSum& s = boneSum_[bone];
    s.translate += offset * weight;
    s.translateWeight += weight;
}

void SkeletonPose::addScale(int bone, float weight, Vec2 factor) {
    BoneSum& s = boneSum_[bone];
    s.scale += factor * weight;
    s.scaleWeight += weight;
}

void SkeletonPose::addColor(int slot, float weight, Color c) {
    ColorSum& s = colorSum_[slot];
    s.sum.r += c.r * weight;
    s.sum.g += c.g * weight;
    s.sum.b += c.b * weight;
    s.sum.a += c.a * weight;
    s.weight += weight;
}

// Example: rotations of 10 and 30 degrees, each at weight 0.25, sum to 10 over weight 0.5. The
// average is 20, and moving halfway from an offset of 0 gives 10.
void SkeletonPose::endLayer() {
    for (size_t i = 0; i < offset_.size(); ++i) {
        const BoneSum& s = boneSum_[i];
        Offset& o = offset_[i];
        // A channel nobody wrote has weight 0; skipping it avoids dividing by zero and keeps what
        // lower layers left.
        if (s.rotationWeight > 0) o.rotation = lerp(o.rotation, s.rotation / s.rotationWeight, std::min(1.0f, s.rotationWeight));
        if (s.translateWeight > 0) o.translate = lerp(o.translate, s.translate / s.translateWeight, std::min(1.0f, s.translateWeight));
        if (s.scaleWeight > 0) o.scale = lerp(o.scale, s.scale / s.scaleWeight, std::min(1.0f, s.scaleWeight));
    }
    for (size_t i = 0; i < color_.size(); ++i) {
        const ColorSum& s = colorSum_[i];
        if (s.weight <= 0) continue;
        float t = std::min(1.0f, s.weight);
        Color& c = color_[i];
        // Colours blend from the slot's own colour towards an absolute colour, unlike bones, which
        // blend offsets.
        c = {lerp(c.r, s.sum.r / s.weight, t), lerp(c.g, s.sum.g / s.weight, t), lerp(c.b, s.sum.b / s.weight, t), lerp(c.a, s.sum.a / s.weight, t)};
    }
}

float SkeletonPose::boneRotation(int bone) const {
    return data_->bones[bone].rotation + offset_[bone].rotation;
}
Vec2 SkeletonPose::bonePosition(int bone) const {
    return data_->bones[bone].position + offset_[bone].translate;
}
// Scale offsets multiply where rotation and position add, so 1 is neutral: a bone scale of 2 with
// offset 1.5 gives 3.
Vec2 SkeletonPose::boneScale(int bone) const {
    Vec2 s = data_->bones[bone].scale;
    return {s.x * offset_[bone].scale.x, s.y * offset_[bone].scale.y};
}

void SkeletonPose::computeWorld() {
    // Parents come before their children in the bone list.
    for (size_t i = 0; i < world_.size(); ++i) {
        int b = static_cast<int>(i);
        Affine2 local = Affine2::trs(bonePosition(b), boneRotation(b), boneScale(b));
        int parent = data_->bones[i].parent;
        // A negative parent marks a root, whose local transform is already its world transform.
        world_[i] = parent >= 0 ? world_[parent] * local : local;
    }
}

}  // namespace engine
