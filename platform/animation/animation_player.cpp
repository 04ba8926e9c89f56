/*
 * Plays skeleton animations on numbered layers, each holding a list of tracks that cross-fade.
 * play adds a track and fades or drops the older ones; advance moves time on, collects events and
 * completions, and sets slot displays on the pose; apply then samples bones and colours at the new
 * times and blends them by weight. Displays are switched only in advance and applyStartDisplays,
 * so calling apply alone never changes them. The skeleton data is held by pointer and must outlive
 * the player.
 */
#include "platform/animation/animation_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/skeleton_pose.h"

namespace engine {
namespace {

// A loop wrapping more often than this in one advance is surely a stall;
// the remaining repeats of that advance are not scanned.
constexpr long kMaxRepeatsPerAdvance = 1000;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Value of a keyed channel at time t: held before the first and after the
// last key, stepped or linear in between.
template <class Key>
auto sample(const std::vector<Key>& keys, float t) -> decltype(keys.front().value) {
    // Finds the first key later than t, so a key exactly at t is already in force. Keys must be in
    // time order and not empty. Linear keys at 1 and 3 seconds sampled at 1.5 give u = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& k = *(next - 1);
    if (k.curve == Curve::Stepped) return k.value;
    float span = next->time - k.time;
    float u = span > 0 ? (t - k.time) / span : 1.0f;
    return lerp(k.value, next->value, u);
}

// Keeps equal offsets in the order they were produced (earlier layers, then
// events before the completion they end with). No allocation.
void insertSorted(std::vector<AnimationOutput>& out, const AnimationOutput& item) {
    out.push_back(item);
    size_t i = out.size() - 1;
    while (i > 0 && out[i - 1].offset > item.offset) {
        out[i] = out[i - 1];
        --i;
    }
    out[i] = item;
}

}  // namespace

float AnimationPlayer::Track::weight() const {
    float w = fadeInTime > 0 ? std::min(1.0f, fadeInElapsed / fadeInTime) : 1.0f;
    // The fade-out starts from the weight reached so far: a 0.2 second fade-in interrupted after
    // 0.1 starts from 0.5 and is at 0.25 halfway through its fade-out.
    if (fadingOut) w = fadeOutTime > 0 ? fadeOutFrom * std::max(0.0f, 1.0f - fadeOutElapsed / fadeOutTime) : 0.0f;
    return w;
}

double AnimationPlayer::Track::end() const {
    // A play count of 0 loops: its end is infinite, so advance never marks the track complete.
    return playTimes > 0 ? static_cast<double>(animation->duration) * playTimes : std::numeric_limits<double>::infinity();
}

float AnimationPlayer::Track::clipTime() const {
    // Holds the last frame. Three plays of a 2 second clip end at 6, where fmod would give 0 and
    // jump back to the first frame.
    if (complete) return animation->duration;
    return static_cast<float>(std::fmod(time, static_cast<double>(animation->duration)));
}

AnimationPlayer::AnimationPlayer(const SkeletonData& data)
    : data_(&data) {}

AnimationPlayer::Layer* AnimationPlayer::findLayer(int id) {
    for (Layer& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}

const AnimationPlayer::Layer* AnimationPlayer::findLayer(int id) const {
    for (const Layer& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}

void AnimationPlayer::play(int layerId, int animation, float fadeSeconds, int playTimes) {
    Layer* layer = findLayer(layerId);
    if (!layer) {
        // Inserting before the first larger id keeps the layers sorted, and advance and apply
        // visit them in that order.
        auto at = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id > layerId; });
        layer = &*layers_.insert(at, Layer{layerId, {}});
        layer->tracks.reserve(4);
    }
    if (fadeSeconds > 0) {
        for (Track& t : layer->tracks) {
            // A track already fading keeps its own fade; starting again would prolong it.
            if (t.fadingOut) continue;
            // Read before fadingOut is set, because weight() then depends on fadeOutFrom itself.
            t.fadeOutFrom = t.weight();
            t.fadingOut = true;
            t.fadeOutTime = fadeSeconds;
            t.fadeOutElapsed = 0;
        }
    } else {
        // Without a fade the change is a cut, which also drops tracks still fading out.
        layer->tracks.clear();
    }
    Track t;
    t.animation = &data_->animations[animation];
    // A negative count means the animation's own setting; 0 is passed on and loops.
    t.playTimes = playTimes >= 0 ? playTimes : t.animation->playTimes;
    t.fadeInTime = std::max(0.0f, fadeSeconds);
    layer->tracks.push_back(t);
}

void AnimationPlayer::stop(int layerId) {
    // Removes the layer at once, with no fade and no Complete output.
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == layerId; }), layers_.end());
}

void AnimationPlayer::applyStartDisplays(int animation, SkeletonPose& pose) const {
    // Only a first key at exactly time 0 counts; other slots keep the display they have.
    for (const SlotTimeline& st : data_->animations[animation].slots)
        if (!st.display.empty() && st.display.front().time == 0) pose.setDisplay(st.slot, st.display.front().index);
}

const AnimationPlayer::Track* AnimationPlayer::currentTrack(int layerId) const {
    const Layer* layer = findLayer(layerId);
    if (!layer) return nullptr;
    // play marks the older tracks as fading, so the newest one not fading is the current one.
    for (auto it = layer->tracks.rbegin(); it != layer->tracks.rend(); ++it)
        if (!it->fadingOut) return &*it;
    return nullptr;
}

const AnimationData* AnimationPlayer::current(int layer) const {
    const Track* t = currentTrack(layer);
    return t ? t->animation : nullptr;
}

bool AnimationPlayer::isComplete(int layer) const {
    const Track* t = currentTrack(layer);
    // A layer with nothing playing counts as complete.
    return !t || t->complete;
}

float AnimationPlayer::currentTime(int layer) const {
    const Track* t = currentTrack(layer);
    return t ? t->clipTime() : 0.0f;
}

float AnimationPlayer::layerWeight(int layerId) const {
    const Layer* layer = findLayer(layerId);
    float w = 0;
    if (layer)
        for (const Track& t : layer->tracks) w += t.weight();
    return w;
}

void AnimationPlayer::scan(const Track& track, int layer, double t0, double t1, bool includeStart, SkeletonPose& pose, std::vector<AnimationOutput>& out) const {
    const AnimationData& a = *track.animation;
    const double duration = a.duration;
    // The last repeat's end may round a hair past t1; it is still reached.
    const double upper = (track.complete ? t1 + 1e-6 : t1);
    // The window leaves out t0 and includes the end, so an event on the border of two steps fires
    // once. The first step also includes t0, or keys at time 0 would be lost. For a looping 1
    // second clip with an event at 0.25, a step from 0.9 to 1.3 finds it in repeat 1, at 1.25,
    // with offset 0.35.
    auto inWindow = [&](double at) { return (at > t0 || (includeStart && at >= t0)) && at <= upper; };
    // One repeat earlier than t0 suggests, in case rounding put its end there.
    // A huge play speed (3e38 from data) puts t0 beyond any repeat count a
    // long holds; the bound keeps the cast defined, and the loop below stops
    // after kMaxRepeatsPerAdvance repeats anyway.
    const double repeats = std::clamp(std::floor(t0 / duration) - 1, 0.0, 1e15);
    long first = std::isfinite(repeats) ? static_cast<long>(repeats) : 0L;
    for (long k = first, n = 0; k * duration <= upper && n < kMaxRepeatsPerAdvance; ++k, ++n) {
        // Stops the start of a repeat that is not played: a 1 second clip played once ends at 1,
        // where repeat 1 would otherwise fire its time 0 events.
        if (track.playTimes > 0 && k >= track.playTimes) break;
        const double base = k * duration;
        for (const EventData& e : a.events) {
            double at = base + e.time;
            if (inWindow(at)) insertSorted(out, {at - t0, AnimationOutput::Kind::Event, layer, &a, &e});
        }
        for (const SlotTimeline& st : a.slots) {
            // Keys are in time order, so the last one reached wins.
            for (const DisplayKey& key : st.display)
                if (inWindow(base + key.time)) pose.setDisplay(st.slot, key.index);
        }
    }
}

void AnimationPlayer::advance(float dt, SkeletonPose& pose, std::vector<AnimationOutput>& out) {
    // The list holds this step's outputs only, so the caller must use them before the next
    // advance.
    out.clear();
    // A negative or NaN step counts as zero.
    dt = std::max(0.0f, dt);
    for (Layer& layer : layers_) {
        for (Track& t : layer.tracks) {
            t.fadeInElapsed += dt;
            if (t.fadingOut) t.fadeOutElapsed += dt;
            // Placed after the fade timers, so a finished track can still fade out while its time
            // stands still.
            if (t.complete) continue;
            double t0 = t.time;
            double t1 = t0 + dt;
            if (t1 >= t.end()) {
                // Cut to the end so that the completion gets its true offset: at 0.9 of a 1 second
                // clip, a step of 0.25 reports it at 0.1.
                t1 = t.end();
                t.complete = true;
            }
            // An animation on its way out keeps moving but says nothing.
            if (!t.fadingOut) {
                scan(t, layer.id, t0, t1, !t.begun, pose, out);
                if (t.complete) insertSorted(out, {t1 - t0, AnimationOutput::Kind::Complete, layer.id, t.animation, nullptr});
            }
            t.time = t1;
            t.begun = true;
        }
        // Only fading tracks are removed; one just starting its fade-in also has weight 0 and must
        // stay, as must a finished track holding its last frame.
        auto gone = [](const Track& t) { return t.fadingOut && t.weight() <= 0; };
        layer.tracks.erase(std::remove_if(layer.tracks.begin(), layer.tracks.end(), gone), layer.tracks.end());
    }
}

void AnimationPlayer::apply(SkeletonPose& pose) const {
    pose.beginFrame();
    for (const Layer& layer : layers_) {
        // Tracks of one layer are added between beginLayer and endLayer, so a cross-fade reaches
        // the pose as one group.
        pose.beginLayer();
        for (const Track& t : layer.tracks) {
            float w = t.weight();
            if (w <= 0) continue;
            float at = t.clipTime();
            for (const BoneTimeline& bt : t.animation->bones) {
                if (!bt.rotate.empty()) pose.addRotate(bt.bone, w, sample(bt.rotate, at));
                if (!bt.translate.empty()) pose.addTranslate(bt.bone, w, sample(bt.translate, at));
                if (!bt.scale.empty()) pose.addScale(bt.bone, w, sample(bt.scale, at));
            }
            for (const SlotTimeline& st : t.animation->slots)
                if (!st.color.empty()) pose.addColor(st.slot, w, sample(st.color, at));
        }
        pose.endLayer();
    }
    // Comes last because world transforms depend on what all the layers have added.
    pose.computeWorld();
}

}  // namespace engine
