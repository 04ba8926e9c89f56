/*
 * Converts between local and world values through the parent chain and keeps both ends of the
 * parent-child links in step. No world value is stored: reads climb to the root, and world setters
 * turn their argument into a local value through the parent. Each change calls moved(), whose new
 * epoch tells holders of cached positions to look again.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/game_object.h"

namespace engine {
namespace {
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Scale, rotate, translate, then the same in each parent. With scale 2, rotation 90 and position
// (5, 0), local (1, 0) goes to (2, 0), (0, 2) and ends at (5, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 p = rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint() in reverse, outermost parent first.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = rotate(p - localPosition_, -localRotation_);
    // A zero scale has flattened the axis and cannot be undone, so that coordinate becomes 0
    // instead of a division by zero.
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

float Transform::rotation() const {
    // A mirrored parent turns its children the other way.
    if (!parent_) return localRotation_;
    Vec2 s = parent_->lossyScale();
    float sign = (s.x * s.y < 0) ? -1.0f : 1.0f;
    return parent_->rotation() + sign * localRotation_;
}

void Transform::setRotation(float degrees) {
    moved();
    if (!parent_) {
        localRotation_ = degrees;
        return;
    }
    Vec2 s = parent_->lossyScale();
    float sign = (s.x * s.y < 0) ? -1.0f : 1.0f;
    // The sign undoes itself: under a mirrored parent at 30, asking for 10 stores 20, and
    // rotation() gives 30 - 20 = 10.
    localRotation_ = sign * (degrees - parent_->rotation());
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

void Transform::setParent(Transform* parent) {
    if (parent_ == parent) return;
    GameObject::hierarchyChanged();
    moved();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

Transform* Transform::find(const char* path) const {
    // "a/b/c": child names, one level per segment.
    std::string_view rest(path);
    const Transform* node = this;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty segments are skipped, so "a//b" equals "a/b" and an empty path returns this
        // transform.
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (c->gameObject().name() == segment) {
                // The first child of that name is taken for good; a later namesake is not tried if
                // the rest of the path fails.
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

}  // namespace engine
