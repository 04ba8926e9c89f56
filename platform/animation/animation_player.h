#pragma once

#include <vector>

#include "platform/animation/skeleton_data.h"

namespace engine {

class SkeletonPose;

// Something an advance produced, to be delivered after it: a frame or message
// event, or an animation that completed its last repeat. offset is the
// animation time into the advance at which it happened (the delivery order).
struct AnimationOutput {
    enum class Kind : uint8_t { Event,
                                Complete };
    double offset = 0;
    Kind kind = Kind::Event;
    int layer = 0;
    const AnimationData* animation = nullptr;
    const EventData* event = nullptr;
};

// The animations playing on each layer of one skeleton instance, with their
// times and cross-fades.
//
// Each animation's time runs from 0 to duration x play count (forever for a
// loop). An advance from t0 to t1 reaches every key and event whose time in
// any repeat lies in (t0, t1]; the first advance of an animation includes t0 = 0.
// So nothing is skipped however long the step, a wrap reaches the end of one
// repeat and then the start of the next, and the last repeat's end is reached
// exactly once.
class AnimationPlayer {
public:
    explicit AnimationPlayer(const SkeletonData& data);

    // fadeSeconds 0 cuts; otherwise what played on the layer fades out while
    // the new one fades in. playTimes < 0 takes the animation's own.
    void play(int layer, int animation, float fadeSeconds, int playTimes = -1);
    void stop(int layer);
    // Shows the displays an animation keys at time 0, so an object drawn
    // before its first advance already looks like the animation's start.
    void applyStartDisplays(int animation, SkeletonPose& pose) const;

    // The newest animation on the layer that is not fading out, or null.
    const AnimationData* current(int layer) const;
    bool isComplete(int layer) const;
    float currentTime(int layer) const;
    // Total weight of the layer's animations (1 once fades are over).
    float layerWeight(int layer) const;

    // Advances every animation by dt seconds of animation time. Display keys
    // reached are applied to the pose at once; events and completions are
    // written to out (cleared first), in time order.
    void advance(float dt, SkeletonPose& pose, std::vector<AnimationOutput>& out);
    // Writes the blended bone and colour values into the pose and its world transforms.
    void apply(SkeletonPose& pose) const;

private:
    struct Track {
        const AnimationData* animation = nullptr;
        int playTimes = 1;
        double time = 0;
        bool begun = false;
        bool complete = false;
        float fadeInTime = 0, fadeInElapsed = 0;
        bool fadingOut = false;
        float fadeOutTime = 0, fadeOutElapsed = 0, fadeOutFrom = 1;

        float weight() const;
        double end() const;
        float clipTime() const;
    };
    struct Layer {
        int id = 0;
        std::vector<Track> tracks;  // oldest first
    };

    Layer* findLayer(int id);
    const Layer* findLayer(int id) const;
    const Track* currentTrack(int layer) const;
    void scan(const Track& track, int layer, double t0, double t1, bool includeStart, SkeletonPose& pose, std::vector<AnimationOutput>& out) const;

    const SkeletonData* data_;
    std::vector<Layer> layers_;  // by id
};

}  // namespace engine
