#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/core/component.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"

namespace engine {

class AnimationPlayer;
class SkeletonPose;

// One visible part of a skeleton, as the renderer draws it. world maps the
// picture's own space (world units, pivot at the origin, y up) to the world:
// object transform x bone x display offset.
struct SlotDraw {
    std::string_view picture;
    Affine2 world;
    Color color;
    int drawOrder;  // slot position in the skeleton; lower draws first
};

// A skeleton instance on an object: the pose, the animations playing on each
// layer, slot displays and frame events. Advances in animate(dt) with the
// engine's scaled frame time multiplied by timeScale.
//
// Layers blend upwards: a higher layer overrides what it keys, by its weight.
// Playing on a layer replaces what played there; fading in cross-fades from it.
// Events of an animation that is fading out are not delivered.
class SkeletonAnimation : public Component {
    ENGINE_COMPONENT(SkeletonAnimation, Component)
public:
    static void describe(ClassBuilder<SkeletonAnimation>& c);

    ResourceRef<SkeletonData> skeleton;
    // Played on layer 0 when the component wakes ("" plays nothing).
    std::string animation;
    // The initial animation loops whatever its data says; otherwise it plays
    // as often as the data says.
    bool loop = false;
    // Multiplies the frame time; below 0 counts as 0 (no reverse play).
    float timeScale = 1;
    // False while a widget shows the skeleton on a screen (SkeletonView): the
    // world renderer then leaves it out. Not data: the widget sets it.
    bool drawnInWorld = true;

    using EventListener = std::function<void(const std::string& eventName, const std::string& animationName)>;
    using CompleteListener = std::function<void(int layer, const std::string& animationName)>;
    using ListenerId = int;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // Replaces the skeleton (and the field): stops everything, slots back to
    // their defaults; null leaves an empty one.
    void setSkeleton(const SkeletonData* data);
    const SkeletonData* data() const { return data_; }

    // By name; false (and a diagnostic) when the skeleton has no such animation,
    // in which case nothing changes. Loop and repeat count come from the data.
    bool play(int layer, std::string_view name);
    // Cross-fades from whatever plays on the layer over fadeSeconds (scaled
    // animation time); without a time, the animation's own default.
    bool fadeIn(int layer, std::string_view name, float fadeSeconds);
    bool fadeIn(int layer, std::string_view name);
    // Stops the layer at once.
    void stop(int layer);

    // The animation last played or faded in on the layer, "" when none.
    const std::string& currentAnimation(int layer) const;
    // True once that animation has played all its repeats (never for a loop),
    // and when nothing plays on the layer.
    bool isComplete(int layer) const;
    // Seconds into the current animation's clip (0..duration).
    float currentTime(int layer) const;
    // Sum of the layer's animation weights: below 1 while fading in from nothing.
    float layerWeight(int layer) const;

    // -1 hides. False when the slot is unknown or the index is outside
    // -1..displays-1; nothing changes then.
    bool setSlotDisplay(std::string_view slot, int index);
    // -1 when hidden or unknown.
    int slotDisplay(std::string_view slot) const;

    // Frame events by name, in time order; returns an id for removeListener.
    ListenerId addEventListener(EventListener listener);
    // Called once when an animation completes its last repeat.
    ListenerId addCompleteListener(CompleteListener listener);
    void removeListener(ListenerId id);

    // Visible slots in draw order (hidden and empty displays are skipped).
    void forEachVisibleSlot(const std::function<void(const SlotDraw&)>& fn) const;
    // The same with the skeleton placed by `object` instead of its object's
    // transform (a widget lays it out in its own rect).
    void forEachVisibleSlot(const Affine2& object, const std::function<void(const SlotDraw&)>& fn) const;
    // A bone's transform in world space (identity when the bone is unknown).
    Affine2 boneWorld(std::string_view bone) const;
    // The object's world transform, as forEachVisibleSlot uses it.
    Affine2 objectWorld() const;

    void awake() override;
    void animate(float dt) override;

private:
    struct Listener {
        ListenerId id = 0;
        EventListener onEvent;
        CompleteListener onComplete;
    };
    struct Pending;
    void ensureBuilt();
    int resolve(std::string_view name);
    void deliver();

    const SkeletonData* data_ = nullptr;
    std::unique_ptr<SkeletonPose> pose_;
    // Bones are blended only when someone looks (drawing, bone queries): the
    // headless simulator needs the clock and the events, not the pose.
    mutable bool poseDirty_ = true;
    void refreshPose() const;
    std::unique_ptr<AnimationPlayer> player_;
    std::unique_ptr<Pending> pending_;
    std::vector<Listener> listeners_;
    std::vector<Listener> joining_;  // added while delivering
    ListenerId nextListener_ = 1;
    bool delivering_ = false;
};

}  // namespace engine
