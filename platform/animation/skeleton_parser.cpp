/*
 * Turns a skeleton's JSON into a SkeletonData, checking it on the way. parseSkeleton reads bones,
 * then slots, then animations, because each stage resolves names against the lists before it, and
 * it runs index() between stages to make those lookups work. The readers report a bad value and
 * carry on with a usable one, so one load can show several mistakes. A single problem is enough to
 * make the result null, so such replacement values do not reach a player. linkSkeleton is a
 * separate, later step that looks the picture names up in the data index.
 */
#include "platform/animation/skeleton_parser.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/field_codec.h"
#include "platform/data/data_index.h"
#include "platform/data/json_reader.h"

namespace engine {
namespace {

using nlohmann::json;

// Coordinates, angles and times: any finite value the format can hold.
constexpr float kBig = 1e9f;

// Extends an error path by one key: "a" and "b" give "a.b", while an empty path, as at the
// document root, gives just "b".
std::string at(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
}

// The list under key of an object read by o (absent: empty), or null after reporting.
const json* list(JsonReader& o, const char* key) {
    // Static, so the returned pointer outlives the call. Callers then loop zero times over an
    // absent list and need a special case only for null.
    static const json empty = json::array();
    const json* v = o.value(key);
    if (!v) return &empty;
    if (v->is_array()) return v;
    o.error(key, "expected a list, got " + jsonTypeName(*v));
    return nullptr;
}

// A non-empty text that must be there.
void requiredText(JsonReader& o, const char* key, std::string& out, const char* expected) {
    if (!o.text(key, out, true)) o.require(key, expected);
}

// Three numbers leave alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Values above 1 are accepted.
// An absent key gives the fallback silently, a malformed one gives it with an error.
Color color(JsonReader& o, const char* key, Color fallback) {
    const json* v = o.value(key);
    if (!v) return fallback;
    const json& j = *v;
    bool good = j.is_array() && (j.size() == 3 || j.size() == 4);
    // is_number must come before get, which throws on other types. The loop ends at the first bad
    // element, so one colour yields one error.
    for (size_t i = 0; good && i < j.size(); ++i) good = j[i].is_number() && j[i].get<double>() >= 0 && std::isfinite(j[i].get<double>());
    if (!good) {
        o.error(key, "expected [r, g, b] or [r, g, b, a] with numbers of at least 0");
        return fallback;
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

Curve curve(JsonReader& o) {
    // The starting value is what a key without "curve" gets.
    std::string c = "linear";
    o.choice("curve", c, {"linear", "stepped"});
    return c == "stepped" ? Curve::Stepped : Curve::Linear;
}

void readBones(JsonReader& doc, SkeletonData& s) {
    const json* bones = list(doc, "bones");
    if (!bones) return;
    if (bones->empty()) doc.error("bones", "a skeleton needs at least one bone");
    std::set<std::string> seen;
    for (size_t i = 0; i < bones->size(); ++i) {
        JsonReader b((*bones)[i], JsonReader::elementPath("bones", i), doc.errors());
        if (!b.isObject()) continue;
        BoneData bone;
        requiredText(b, "name", bone.name, "the bone's name");
        // Empty names are kept out of the set, so two nameless bones are not reported as
        // duplicates of each other as well.
        if (!bone.name.empty() && !seen.insert(bone.name).second) b.error("name", "another bone is named '" + bone.name + "'");
        // An absent or empty parent leaves the index at -1, which makes the bone a root. More than
        // one root is accepted.
        std::string parent;
        if (b.text("parent", parent) && !parent.empty()) {
            // Parents first: the pose is computed in one pass down the list.
            for (size_t p = 0; p < s.bones.size(); ++p)
                if (s.bones[p].name == parent) bone.parent = static_cast<int>(p);
            if (bone.parent < 0) {
                // Tells a wrong order from a missing name. If "hand" names "arm" as its parent and
                // "arm" comes further down, the message asks for "arm" to be listed first; if no
                // later bone has that name, it says there is none.
                bool later = false;
                for (size_t p = i + 1; p < bones->size(); ++p)
                    if ((*bones)[p].is_object() && (*bones)[p].value("name", json()) == parent) later = true;
                b.error("parent", later ? "bone '" + parent + "' must be listed before '" + bone.name + "'" : "no bone named '" + parent + "'");
            }
        }
        b.number("x", bone.position.x, -kBig, kBig);
        b.number("y", bone.position.y, -kBig, kBig);
        b.number("rotation", bone.rotation, -kBig, kBig);
        b.number("scaleX", bone.scale.x, -kBig, kBig);
        b.number("scaleY", bone.scale.y, -kBig, kBig);
        b.reportUnknown();
        // Added even when it had errors, so that its children still find it and do not report a
        // missing parent on top.
        s.bones.push_back(std::move(bone));
    }
}

// A display is either a plain string, which is just the picture name with the default placement,
// or an object that can also give position, rotation and scale.
void readDisplay(const json& d, const std::string& path, std::vector<JsonError>& errors, DisplayData& out) {
    if (d.is_string()) {
        out.picture = d.get<std::string>();
        if (out.picture.empty()) errors.push_back({path, "must name a picture"});
    } else {
        JsonReader o(d, path, errors);
        if (o.isObject()) {
            requiredText(o, "picture", out.picture, "a picture name");
            o.number("x", out.position.x, -kBig, kBig);
            o.number("y", out.position.y, -kBig, kBig);
            o.number("rotation", out.rotation, -kBig, kBig);
            o.number("scaleX", out.scale.x, -kBig, kBig);
            o.number("scaleY", out.scale.y, -kBig, kBig);
            o.reportUnknown();
        }
    }
    // Computed for both forms, after the fields are final. Drawing uses only local, so code that
    // changes position, rotation or scale later must compute it again.
    out.local = Affine2::trs(out.position, out.rotation, out.scale);
}

void readSlots(JsonReader& doc, SkeletonData& s) {
    const json* slots = list(doc, "slots");
    if (!slots) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < slots->size(); ++i) {
        JsonReader j((*slots)[i], JsonReader::elementPath("slots", i), doc.errors());
        if (!j.isObject()) continue;
        SlotData slot;
        requiredText(j, "name", slot.name, "the slot's name");
        if (!slot.name.empty() && !seen.insert(slot.name).second) j.error("name", "another slot is named '" + slot.name + "'");
        std::string bone;
        requiredText(j, "bone", bone, "the name of the bone it hangs on");
        // Needs the bone index, which parseSkeleton builds just before this stage.
        slot.bone = s.findBone(bone);
        if (!bone.empty() && slot.bone < 0) j.error("bone", "no bone named '" + bone + "'");
        // An unknown bone falls back to the first one, so the stored index is not negative; the
        // error above already makes the parse fail.
        slot.bone = std::max(slot.bone, 0);
        slot.color = color(j, "color", Color{});
        if (const json* displays = list(j, "displays")) {
            for (size_t d = 0; d < displays->size(); ++d) {
                DisplayData display;
                readDisplay((*displays)[d], JsonReader::elementPath(at(j.path(), "displays"), d), doc.errors(), display);
                slot.displays.push_back(std::move(display));
            }
        }
        const int count = static_cast<int>(slot.displays.size());
        // The first display is shown unless the data says otherwise; a slot without displays
        // starts hidden.
        slot.defaultDisplay = count > 0 ? 0 : -1;
        // With 2 displays the range is -1 to 1, with none it is -1 alone. A refused value hides
        // the slot, while the has test lets an absent key keep the default from above.
        if (!j.integer("display", slot.defaultDisplay, -1, count - 1) && j.has("display")) slot.defaultDisplay = -1;
        j.reportUnknown();
        s.slots.push_back(std::move(slot));
    }
}

// A key's or an event's time, which must be there and fall inside the clip
// (compared as stored: a time written equal to the duration is inside).
bool readTime(JsonReader& o, float& time, float duration) {
    // Each failure is reported in this function, so callers use the result only to decide whether
    // comparing with the previous time makes sense.
    if (!o.requiredNumber("time", time, 0, kBig)) return false;
    if (time <= duration) return true;
    o.error("time", formatNumber(time) + " is outside the animation (0 .. " + formatNumber(duration) + ")");
    return false;
}

// Keys of one timeline: each an object with "time" and what readValue reads;
// times within the clip and strictly increasing.
template <class Key, class ReadValue>
std::vector<Key> readKeys(JsonReader& owner, const char* timeline, float duration, ReadValue readValue) {
    std::vector<Key> keys;
    const json* items = list(owner, timeline);
    if (!items) return keys;
    for (size_t i = 0; i < items->size(); ++i) {
        JsonReader k((*items)[i], JsonReader::elementPath(at(owner.path(), timeline), i), owner.errors());
        if (!k.isObject()) continue;
        Key key;
        // The order is checked only for a time that is itself valid, so one bad time gives one
        // error. Equal times are refused as well, so two neighbouring keys of a valid timeline are
        // more than 0 seconds apart.
        if (readTime(k, key.time, duration) && !keys.empty() && key.time <= keys.back().time)
            k.error("time", formatNumber(key.time) + " is not after the previous key's " + formatNumber(keys.back().time) + " (keys must be in time order)");
        readValue(k, key);
        k.reportUnknown();
        // Kept even when its time was refused, so the next key is compared with it: for 0.6, 0.2,
        // 0.3 only 0.2 is reported, as 0.3 does come after 0.2.
        keys.push_back(key);
    }
    return keys;
}

// The named entries of an object (bone or slot timelines), each checked against the skeleton.
template <class Each>
void readNamed(JsonReader& a, const char* key, Each each) {
    const json* v = a.value(key);
    if (!v) return;
    JsonReader group(*v, at(a.path(), key), a.errors());
    if (!group.isObject()) return;
    // nlohmann's json holds object members sorted by key and without duplicates. Timelines are
    // therefore stored in name order, not file order, and an animation has at most one for a given
    // bone or slot.
    for (auto it = v->begin(); it != v->end(); ++it) {
        group.value(it.key().c_str());
        each(it.key(), *it, at(group.path(), it.key().c_str()));
    }
}

void readBoneTimelines(JsonReader& a, SkeletonData& s, AnimationData& anim) {
    readNamed(a, "bones", [&](const std::string& name, const json& value, const std::string& path) {
        BoneTimeline t;
        t.bone = s.findBone(name);
        if (t.bone < 0) {
            a.errors().push_back({path, "no bone of the skeleton is named '" + name + "'"});
            // Leaves only this entry; readNamed goes on with the next bone.
            return;
        }
        JsonReader b(value, path, a.errors());
        if (!b.isObject()) return;
        t.rotate = readKeys<FloatKey>(b, "rotate", anim.duration, [](JsonReader& k, FloatKey& key) {
            // An angle left out stays 0, which as an offset keeps the bone's own rotation.
            k.number("angle", key.value, -kBig, kBig);
            key.curve = curve(k);
        });
        t.translate = readKeys<Vec2Key>(b, "translate", anim.duration, [](JsonReader& k, Vec2Key& key) {
            k.number("x", key.value.x, -kBig, kBig);
            k.number("y", key.value.y, -kBig, kBig);
            key.curve = curve(k);
        });
        t.scale = readKeys<Vec2Key>(b, "scale", anim.duration, [](JsonReader& k, Vec2Key& key) {
            // Scale keys multiply, so their neutral value is 1, not the 0 of a translation. A key
            // that gives only x leaves the height as it was.
            key.value = {1, 1};
            k.number("x", key.value.x, -kBig, kBig);
            k.number("y", key.value.y, -kBig, kBig);
            key.curve = curve(k);
        });
        b.reportUnknown();
        anim.bones.push_back(std::move(t));
    });
}

void readSlotTimelines(JsonReader& a, SkeletonData& s, AnimationData& anim) {
    readNamed(a, "slots", [&](const std::string& name, const json& value, const std::string& path) {
        SlotTimeline t;
        t.slot = s.findSlot(name);
        if (t.slot < 0) {
            a.errors().push_back({path, "no slot of the skeleton is named '" + name + "'"});
            return;
        }
        JsonReader j(value, path, a.errors());
        if (!j.isObject()) return;
        // Display keys are checked against this slot's own list, so the slots must be complete
        // before any animation is read.
        const int count = static_cast<int>(s.slots[t.slot].displays.size());
        t.display = readKeys<DisplayKey>(j, "display", anim.duration, [count](JsonReader& k, DisplayKey& key) {
            key.index = -1;
            // A missing or refused index stays -1, the hidden display. With 3 displays -1 to 2 are
            // accepted, so a key may also hide the slot on purpose.
            if (k.require("index", "a display index") && !k.integer("index", key.index, -1, count - 1)) key.index = -1;
        });
        t.color = readKeys<ColorKey>(j, "color", anim.duration, [](JsonReader& k, ColorKey& key) {
            k.require("color", "[r, g, b] or [r, g, b, a]");
            key.value = color(k, "color", Color{});
            key.curve = curve(k);
        });
        j.reportUnknown();
        anim.slots.push_back(std::move(t));
    });
}

void readEvents(JsonReader& a, AnimationData& anim) {
    const json* events = list(a, "events");
    if (!events) return;
    for (size_t i = 0; i < events->size(); ++i) {
        JsonReader e((*events)[i], JsonReader::elementPath(at(a.path(), "events"), i), a.errors());
        if (!e.isObject()) continue;
        EventData ev;
        requiredText(e, "name", ev.name, "the event's name");
        // Several events may share a time; they are delivered in list order.
        if (readTime(e, ev.time, anim.duration) && !anim.events.empty() && ev.time < anim.events.back().time)
            e.error("time", formatNumber(ev.time) + " comes before the previous event's " + formatNumber(anim.events.back().time) + " (events must be in time order)");
        std::string type = "frameEvent";
        e.choice("type", type, {"frameEvent", "message"});
        ev.type = type == "message" ? EventType::Message : EventType::Frame;
        // Built once at load, so delivery can pass it to sendMessage without handling the name.
        // Frame events leave it at its default.
        if (ev.type == EventType::Message && !ev.name.empty()) ev.method = MethodId(ev.name);
        e.reportUnknown();
        anim.events.push_back(std::move(ev));
    }
}

void readAnimations(JsonReader& doc, SkeletonData& s) {
    const json* anims = list(doc, "animations");
    if (!anims) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < anims->size(); ++i) {
        JsonReader a((*anims)[i], JsonReader::elementPath("animations", i), doc.errors());
        if (!a.isObject()) continue;
        AnimationData anim;
        requiredText(a, "name", anim.name, "the animation's name");
        if (!anim.name.empty() && !seen.insert(anim.name).second) a.error("name", "another animation is named '" + anim.name + "'");
        anim.duration = 1;
        // The range check lets 0 through, so 0 is refused separately. Setting the duration back to
        // 1 keeps the time checks below useful: with a duration of 0, a key at 0.5 would otherwise
        // be reported as outside too.
        if (a.require("duration", "a number of seconds above 0") && a.number("duration", anim.duration, 0, kBig) && anim.duration <= 0) {
            a.error("duration", "must be more than 0");
            anim.duration = 1;
        }
        bool loop = false;
        a.boolean("loop", loop);
        // Only a true loop conflicts; "loop": false next to "repeat": 3 is accepted and plays
        // three times.
        if (loop && a.has("repeat")) a.error("", "give either 'loop' or 'repeat', not both");
        int repeat = 1;
        a.integer("repeat", repeat, 1, 1000000);
        // A play count of 0 means endless. As "repeat" starts at 1, "loop" is the one way for data
        // to ask for that.
        anim.playTimes = loop ? 0 : repeat;
        anim.fadeIn = 0.1f;
        a.number("fadeIn", anim.fadeIn, 0, kBig);
        readBoneTimelines(a, s, anim);
        readSlotTimelines(a, s, anim);
        readEvents(a, anim);
        a.reportUnknown();
        s.animations.push_back(std::move(anim));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> parseSkeleton(const json& doc, const std::string& file, DataErrors& errors) {
    // Collected apart from errors, which may already hold entries from other files, so the result
    // depends on this file alone.
    std::vector<JsonError> problems;
    auto s = std::make_shared<SkeletonData>();
    s->file = file;
    JsonReader root(doc, "", problems);
    if (root.isObject()) {
        requiredText(root, "name", s->name, "the skeleton's name");
        readBones(root, *s);
        s->index();  // slots and timelines look bones up
        readSlots(root, *s);
        // Run again now that the slots exist, because slot timelines look them up by name.
        s->index();
        readAnimations(root, *s);
        // The last run adds the animation names, which findAnimation needs when something is
        // played by name.
        s->index();
        root.reportUnknown();
    }
    // The problem text carries the position within the document, so only the file name is added
    // here.
    for (const JsonError& p : problems) errors.add({file, "", "", "", p.toString()});
    return problems.empty() ? s : nullptr;
}

// Where no "picture" kind is registered the check is left out, so a program that loads no pictures
// can still load skeletons.
void linkSkeleton(const SkeletonData& s, const DataIndex& index, DataErrors& errors) {
    bool havePictures = false;
    for (const ResourceKind& k : DataIndex::kinds()) havePictures = havePictures || k.kind == "picture";
    if (havePictures) checkSkeletonPictures(s, index, errors);
}

// Adds one error for each display whose picture is not in the index, with the display number
// counted from 0. It does not test whether the picture kind is registered; linkSkeleton does that
// before calling.
void checkSkeletonPictures(const SkeletonData& s, const DataIndex& index, DataErrors& errors) {
    for (const SlotData& slot : s.slots)
        for (size_t d = 0; d < slot.displays.size(); ++d) {
            const std::string& picture = slot.displays[d].picture;
            if (!index.find("picture", picture)) errors.add({s.file, "", "", "", "slot '" + slot.name + "', display " + std::to_string(d) + ": no picture named '" + picture + "'"});
        }
}

}  // namespace engine
