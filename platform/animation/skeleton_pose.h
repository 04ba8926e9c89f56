#pragma once

#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/core/math.h"

namespace engine {

// The live state of one skeleton instance: bone offsets from the bones' own
// pose, their world transforms (skeleton space), slot displays and colours.
// Sized once for its skeleton; evaluating a frame allocates nothing.
//
// Animations write through layers: within a layer the values of its animations
// are averaged by weight; the layer then moves the pose towards that average by
// its total weight (at most 1), so a layer fading in blends over the ones below.
class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);

    const SkeletonData& data() const { return *data_; }

    // Offsets back to none, colours back to the slots' own.
    void beginFrame();
    void beginLayer();
    void addRotate(int bone, float weight, float degrees);
    void addTranslate(int bone, float weight, Vec2 offset);
    void addScale(int bone, float weight, Vec2 factor);
    void addColor(int slot, float weight, Color color);
    void endLayer();
    // World transforms from the bones' pose and the offsets.
    void computeWorld();

    const Affine2& boneWorld(int bone) const { return world_[bone]; }
    // Local pose after offsets, for the viewer and tests.
    float boneRotation(int bone) const;
    Vec2 bonePosition(int bone) const;
    Vec2 boneScale(int bone) const;

    int display(int slot) const { return display_[slot]; }
    void setDisplay(int slot, int index) { display_[slot] = index; }
    const Color& color(int slot) const { return color_[slot]; }
    // Displays and colours back to the slots' own.
    void resetSlots();

private:
    struct Offset {
        float rotation = 0;
        Vec2 translate;
        Vec2 scale{1, 1};
    };
    struct BoneSum {
        float rotation = 0, rotationWeight = 0;
        Vec2 translate;
        float translateWeight = 0;
        Vec2 scale;
        float scaleWeight = 0;
    };
    struct ColorSum {
        Color sum{0, 0, 0, 0};
        float weight = 0;
    };

    const SkeletonData* data_;
    std::vector<Offset> offset_;
    std::vector<BoneSum> boneSum_;
    std::vector<Affine2> world_;
    std::vector<int> display_;
    std::vector<Color> color_;
    std::vector<ColorSum> colorSum_;
};

}  // namespace engine
