#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/method_id.h"

namespace engine {

// A skeleton as loaded from data/skeletons/*.json (format: docs/skeleton-format.md).
// Every name is resolved to an index at load, so playing never looks names up.
// Positions are world units, angles degrees counter-clockwise, y up.

struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone, so one pass computes world poses
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct DisplayData {
    std::string picture;  // resource of kind "picture"
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine2 local;  // the three above, precomputed
};

struct SlotData {
    std::string name;
    int bone = 0;
    int defaultDisplay = 0;  // -1 hidden
    Color color;
    std::vector<DisplayData> displays;
};

// How a key moves to the next one.
enum class Curve : uint8_t { Linear,
                             Stepped };

struct FloatKey {
    float time = 0;
    float value = 0;
    Curve curve = Curve::Linear;
};
struct Vec2Key {
    float time = 0;
    Vec2 value;
    Curve curve = Curve::Linear;
};
struct ColorKey {
    float time = 0;
    Color value;
    Curve curve = Curve::Linear;
};
struct DisplayKey {
    float time = 0;
    int index = 0;
};

// Bone keys are offsets from the bone's own pose: degrees added, units added,
// scale multiplied.
struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

// Colour keys replace the slot's colour; display keys take effect when the
// animation reaches them (code may change the display in between).
struct SlotTimeline {
    int slot = 0;
    std::vector<DisplayKey> display;
    std::vector<ColorKey> color;
};

// Frame events go to the component's listeners; message events call the
// named method on the skeleton's own object (an animation that ends its object).
enum class EventType : uint8_t { Frame,
                                 Message };

struct EventData {
    float time = 0;
    std::string name;
    EventType type = EventType::Frame;
    MethodId method;  // message events only
};

struct AnimationData {
    std::string name;
    float duration = 1;
    int playTimes = 1;    // 0 plays forever
    float fadeIn = 0.1f;  // default cross-fade time in seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventData> events;  // in time order

    bool loops() const { return playTimes == 0; }
};

class SkeletonData {
public:
    static constexpr const char* kResourceKind = "skeleton";

    std::string name;
    std::string file;  // relative to the data root, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // draw order: first is drawn first (back)
    std::vector<AnimationData> animations;

    // -1 when there is none of that name.
    int findBone(std::string_view n) const { return find(boneIndex_, n); }
    int findSlot(std::string_view n) const { return find(slotIndex_, n); }
    int findAnimation(std::string_view n) const { return find(animationIndex_, n); }

    // Builds the name indexes; call once the lists are complete.
    void index();

private:
    using NameIndex = std::map<std::string, int, std::less<>>;
    static int find(const NameIndex& idx, std::string_view n) {
        auto it = idx.find(n);
        return it == idx.end() ? -1 : it->second;
    }
    NameIndex boneIndex_;
    NameIndex slotIndex_;
    NameIndex animationIndex_;
};

}  // namespace engine
