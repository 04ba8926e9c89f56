#include "platform/animation/skeleton_parser.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/field_codec.h"
#include "platform/data/data_index.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one document, collecting every problem with where it is.
class Reader {
public:
    Reader(const std::string& file, DataErrors& errors)
        : file_(file), errors_(errors) {}

    bool ok() const { return ok_; }

    void fail(const std::string& where, const std::string& message) {
        ok_ = false;
        errors_.add({file_, "", "", "", where.empty() ? message : where + ": " + message});
    }

    // Reports keys the format does not know (a misspelt key would be ignored silently).
    void onlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) fail(where, "unknown key '" + it.key() + "'");
        }
    }

    bool isObject(const json& j, const std::string& where) {
        if (j.is_object()) return true;
        fail(where, "must be an object, not " + jsonTypeName(j));
        return false;
    }

    // The list under key (absent: empty), or null after reporting.
    const json* list(const json& obj, const char* key, const std::string& where) {
        static const json empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end()) return &empty;
        if (it->is_array()) return &*it;
        fail(where, std::string("'") + key + "' must be a list, not " + jsonTypeName(*it));
        return nullptr;
    }

    float number(const json& obj, const char* key, float fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            fail(where, std::string("'") + key + "' must be a number, not " + jsonTypeName(*it));
            return fallback;
        }
        return it->get<float>();
    }

    int integer(const json& obj, const char* key, int fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (it->is_number_integer() || (it->is_number_float() && std::floor(it->get<double>()) == it->get<double>() && std::abs(it->get<double>()) < 1e9)) return static_cast<int>(it->get<double>());
        fail(where, std::string("'") + key + "' must be a whole number, not " + (it->is_number() ? std::to_string(it->get<double>()) : jsonTypeName(*it)));
        return fallback;
    }

    bool boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (it->is_boolean()) return it->get<bool>();
        fail(where, std::string("'") + key + "' must be true or false, not " + jsonTypeName(*it));
        return fallback;
    }

    // Empty (after reporting) when required and missing or not text.
    std::string text(const json& obj, const char* key, const std::string& where, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) fail(where, std::string("needs '") + key + "'");
            return {};
        }
        if (it->is_string() && !(required && it->get<std::string>().empty())) return it->get<std::string>();
        fail(where, std::string("'") + key + "' must be " + (required ? "a non-empty string" : "a string") + ", not " + jsonTypeName(*it));
        return {};
    }

    Color color(const json& obj, const char* key, Color fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        const json& j = *it;
        bool good = j.is_array() && (j.size() == 3 || j.size() == 4);
        for (size_t i = 0; good && i < j.size(); ++i) good = j[i].is_number() && j[i].get<double>() >= 0 && std::isfinite(j[i].get<double>());
        if (!good) {
            fail(where, std::string("'") + key + "' must be [r, g, b] or [r, g, b, a] with numbers of at least 0");
            return fallback;
        }
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    }

    Curve curve(const json& obj, const std::string& where) {
        std::string c = text(obj, "curve", where, false);
        if (c.empty() || c == "linear") return Curve::Linear;
        if (c == "stepped") return Curve::Stepped;
        fail(where, "'curve' must be \"linear\" or \"stepped\", not \"" + c + "\"");
        return Curve::Linear;
    }

private:
    const std::string& file_;
    DataErrors& errors_;
    bool ok_ = true;
};

std::string quoted(const std::string& kind, const std::string& name) {
    return kind + " '" + name + "'";
}

void readBones(Reader& r, const json& doc, SkeletonData& s) {
    const json* bones = r.list(doc, "bones", "");
    if (!bones) return;
    if (bones->empty()) r.fail("", "a skeleton needs at least one bone");
    std::set<std::string> seen;
    for (size_t i = 0; i < bones->size(); ++i) {
        const json& b = (*bones)[i];
        std::string where = "bone " + std::to_string(i);
        if (!r.isObject(b, where)) continue;
        BoneData bone;
        bone.name = r.text(b, "name", where, true);
        if (!bone.name.empty()) where = quoted("bone", bone.name);
        r.onlyKeys(b, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        if (!bone.name.empty() && !seen.insert(bone.name).second) r.fail(where, "another bone has this name");
        std::string parent = r.text(b, "parent", where, false);
        if (!parent.empty()) {
            // Parents first: the pose is computed in one pass down the list.
            for (size_t p = 0; p < s.bones.size(); ++p)
                if (s.bones[p].name == parent) bone.parent = static_cast<int>(p);
            if (bone.parent < 0) {
                bool later = false;
                for (size_t p = i + 1; p < bones->size(); ++p)
                    if ((*bones)[p].is_object() && (*bones)[p].value("name", json()) == parent) later = true;
                r.fail(where, later ? "parent bone '" + parent + "' must be listed before it" : "unknown parent bone '" + parent + "'");
            }
        }
        bone.position = {r.number(b, "x", 0, where), r.number(b, "y", 0, where)};
        bone.rotation = r.number(b, "rotation", 0, where);
        bone.scale = {r.number(b, "scaleX", 1, where), r.number(b, "scaleY", 1, where)};
        s.bones.push_back(std::move(bone));
    }
}

void readDisplay(Reader& r, const json& d, const std::string& where, DisplayData& out) {
    if (d.is_string()) {
        out.picture = d.get<std::string>();
        if (out.picture.empty()) r.fail(where, "needs a picture name");
    } else if (r.isObject(d, where)) {
        r.onlyKeys(d, where, {"picture", "x", "y", "rotation", "scaleX", "scaleY"});
        out.picture = r.text(d, "picture", where, true);
        out.position = {r.number(d, "x", 0, where), r.number(d, "y", 0, where)};
        out.rotation = r.number(d, "rotation", 0, where);
        out.scale = {r.number(d, "scaleX", 1, where), r.number(d, "scaleY", 1, where)};
    }
    out.local = Affine2::trs(out.position, out.rotation, out.scale);
}

void readSlots(Reader& r, const json& doc, SkeletonData& s) {
    const json* slots = r.list(doc, "slots", "");
    if (!slots) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < slots->size(); ++i) {
        const json& j = (*slots)[i];
        std::string where = "slot " + std::to_string(i);
        if (!r.isObject(j, where)) continue;
        SlotData slot;
        slot.name = r.text(j, "name", where, true);
        if (!slot.name.empty()) where = quoted("slot", slot.name);
        r.onlyKeys(j, where, {"name", "bone", "display", "color", "displays"});
        if (!slot.name.empty() && !seen.insert(slot.name).second) r.fail(where, "another slot has this name");
        std::string bone = r.text(j, "bone", where, true);
        slot.bone = s.findBone(bone);
        if (!bone.empty() && slot.bone < 0) r.fail(where, "unknown bone '" + bone + "'");
        slot.bone = std::max(slot.bone, 0);
        slot.color = r.color(j, "color", Color{}, where);
        if (const json* displays = r.list(j, "displays", where)) {
            for (size_t d = 0; d < displays->size(); ++d) {
                DisplayData display;
                readDisplay(r, (*displays)[d], where + ", display " + std::to_string(d), display);
                slot.displays.push_back(std::move(display));
            }
        }
        int count = static_cast<int>(slot.displays.size());
        slot.defaultDisplay = r.integer(j, "display", count > 0 ? 0 : -1, where);
        if (slot.defaultDisplay < -1 || slot.defaultDisplay >= count) {
            r.fail(where, "display " + std::to_string(slot.defaultDisplay) + " is outside -1.." + std::to_string(count - 1));
            slot.defaultDisplay = -1;
        }
        s.slots.push_back(std::move(slot));
    }
}

// Keys of one timeline: each an object with "time" and the given reader;
// times within the clip and strictly increasing.
template <class Key, class ReadValue>
std::vector<Key> readKeys(Reader& r, const json& obj, const char* timeline, const std::string& where, float duration, ReadValue readValue) {
    std::vector<Key> keys;
    const json* list = r.list(obj, timeline, where);
    if (!list) return keys;
    std::string what = where + ", " + timeline + " key ";
    for (size_t i = 0; i < list->size(); ++i) {
        const json& k = (*list)[i];
        std::string at = what + std::to_string(i);
        if (!r.isObject(k, at)) continue;
        Key key;
        if (!k.contains("time")) r.fail(at, "needs 'time'");
        key.time = r.number(k, "time", 0, at);
        if (key.time < 0 || key.time > duration) r.fail(at, "time " + std::to_string(key.time) + " is outside the animation (0.." + std::to_string(duration) + ")");
        if (!keys.empty() && key.time <= keys.back().time) r.fail(at, "time " + std::to_string(key.time) + " is not after the previous key's " + std::to_string(keys.back().time) + " (keys must be in time order)");
        readValue(k, at, key);
        keys.push_back(key);
    }
    return keys;
}

void readBoneTimelines(Reader& r, const json& a, const std::string& where, SkeletonData& s, AnimationData& anim) {
    auto it = a.find("bones");
    if (it == a.end()) return;
    if (!r.isObject(*it, where + ", bones")) return;
    for (auto b = it->begin(); b != it->end(); ++b) {
        std::string at = where + ", bone '" + b.key() + "'";
        BoneTimeline t;
        t.bone = s.findBone(b.key());
        if (t.bone < 0) {
            r.fail(at, "no such bone in the skeleton");
            continue;
        }
        if (!r.isObject(*b, at)) continue;
        r.onlyKeys(*b, at, {"rotate", "translate", "scale"});
        t.rotate = readKeys<FloatKey>(r, *b, "rotate", at, anim.duration, [&](const json& k, const std::string& w, FloatKey& key) {
            r.onlyKeys(k, w, {"time", "angle", "curve"});
            key.value = r.number(k, "angle", 0, w);
            key.curve = r.curve(k, w);
        });
        t.translate = readKeys<Vec2Key>(r, *b, "translate", at, anim.duration, [&](const json& k, const std::string& w, Vec2Key& key) {
            r.onlyKeys(k, w, {"time", "x", "y", "curve"});
            key.value = {r.number(k, "x", 0, w), r.number(k, "y", 0, w)};
            key.curve = r.curve(k, w);
        });
        t.scale = readKeys<Vec2Key>(r, *b, "scale", at, anim.duration, [&](const json& k, const std::string& w, Vec2Key& key) {
            r.onlyKeys(k, w, {"time", "x", "y", "curve"});
            key.value = {r.number(k, "x", 1, w), r.number(k, "y", 1, w)};
            key.curve = r.curve(k, w);
        });
        anim.bones.push_back(std::move(t));
    }
}

void readSlotTimelines(Reader& r, const json& a, const std::string& where, SkeletonData& s, AnimationData& anim) {
    auto it = a.find("slots");
    if (it == a.end()) return;
    if (!r.isObject(*it, where + ", slots")) return;
    for (auto j = it->begin(); j != it->end(); ++j) {
        std::string at = where + ", slot '" + j.key() + "'";
        SlotTimeline t;
        t.slot = s.findSlot(j.key());
        if (t.slot < 0) {
            r.fail(at, "no such slot in the skeleton");
            continue;
        }
        if (!r.isObject(*j, at)) continue;
        r.onlyKeys(*j, at, {"display", "color"});
        int count = static_cast<int>(s.slots[t.slot].displays.size());
        t.display = readKeys<DisplayKey>(r, *j, "display", at, anim.duration, [&](const json& k, const std::string& w, DisplayKey& key) {
            r.onlyKeys(k, w, {"time", "index"});
            if (!k.contains("index")) r.fail(w, "needs 'index'");
            key.index = r.integer(k, "index", -1, w);
            if (key.index < -1 || key.index >= count) {
                r.fail(w, "display " + std::to_string(key.index) + " is outside -1.." + std::to_string(count - 1));
                key.index = -1;
            }
        });
        t.color = readKeys<ColorKey>(r, *j, "color", at, anim.duration, [&](const json& k, const std::string& w, ColorKey& key) {
            r.onlyKeys(k, w, {"time", "color", "curve"});
            if (!k.contains("color")) r.fail(w, "needs 'color'");
            key.value = r.color(k, "color", Color{}, w);
            key.curve = r.curve(k, w);
        });
        anim.slots.push_back(std::move(t));
    }
}

void readEvents(Reader& r, const json& a, const std::string& where, AnimationData& anim) {
    const json* events = r.list(a, "events", where);
    if (!events) return;
    for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        std::string at = where + ", event " + std::to_string(i);
        if (!r.isObject(e, at)) continue;
        EventData ev;
        ev.name = r.text(e, "name", at, true);
        if (!ev.name.empty()) at = where + ", event '" + ev.name + "'";
        r.onlyKeys(e, at, {"time", "name", "type"});
        if (!e.contains("time")) r.fail(at, "needs 'time'");
        ev.time = r.number(e, "time", 0, at);
        if (ev.time < 0 || ev.time > anim.duration) r.fail(at, "time " + std::to_string(ev.time) + " is outside the animation (0.." + std::to_string(anim.duration) + ")");
        // Several events may share a time; they are delivered in list order.
        if (!anim.events.empty() && ev.time < anim.events.back().time) r.fail(at, "time " + std::to_string(ev.time) + " comes before the previous event's " + std::to_string(anim.events.back().time) + " (events must be in time order)");
        std::string type = r.text(e, "type", at, false);
        if (type.empty() || type == "frameEvent") {
            ev.type = EventType::Frame;
        } else if (type == "message") {
            ev.type = EventType::Message;
            if (!ev.name.empty()) ev.method = MethodId(ev.name);
        } else {
            r.fail(at, "'type' must be \"frameEvent\" or \"message\", not \"" + type + "\"");
        }
        anim.events.push_back(std::move(ev));
    }
}

void readAnimations(Reader& r, const json& doc, SkeletonData& s) {
    const json* anims = r.list(doc, "animations", "");
    if (!anims) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < anims->size(); ++i) {
        const json& a = (*anims)[i];
        std::string where = "animation " + std::to_string(i);
        if (!r.isObject(a, where)) continue;
        AnimationData anim;
        anim.name = r.text(a, "name", where, true);
        if (!anim.name.empty()) where = quoted("animation", anim.name);
        r.onlyKeys(a, where, {"name", "duration", "loop", "repeat", "fadeIn", "bones", "slots", "events"});
        if (!anim.name.empty() && !seen.insert(anim.name).second) r.fail(where, "another animation has this name");
        if (!a.contains("duration")) r.fail(where, "needs 'duration'");
        anim.duration = r.number(a, "duration", 1, where);
        if (anim.duration <= 0) {
            r.fail(where, "'duration' must be more than 0");
            anim.duration = 1;
        }
        bool loop = r.boolean(a, "loop", false, where);
        if (loop && a.contains("repeat")) r.fail(where, "give either 'loop' or 'repeat', not both");
        int repeat = r.integer(a, "repeat", 1, where);
        if (repeat < 1) {
            r.fail(where, "'repeat' must be at least 1");
            repeat = 1;
        }
        anim.playTimes = loop ? 0 : repeat;
        anim.fadeIn = r.number(a, "fadeIn", 0.1f, where);
        if (anim.fadeIn < 0) r.fail(where, "'fadeIn' must not be negative");
        readBoneTimelines(r, a, where, s, anim);
        readSlotTimelines(r, a, where, s, anim);
        readEvents(r, a, where, anim);
        s.animations.push_back(std::move(anim));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> parseSkeleton(const json& doc, const std::string& file, DataErrors& errors) {
    Reader r(file, errors);
    if (!r.isObject(doc, "")) return nullptr;
    auto s = std::make_shared<SkeletonData>();
    s->file = file;
    s->name = r.text(doc, "name", "", true);
    r.onlyKeys(doc, "", {"name", "bones", "slots", "animations"});
    readBones(r, doc, *s);
    s->index();  // slots and timelines look bones up
    readSlots(r, doc, *s);
    s->index();
    readAnimations(r, doc, *s);
    s->index();
    return r.ok() ? s : nullptr;
}

void linkSkeleton(const SkeletonData& s, const DataIndex& index, DataErrors& errors) {
    bool havePictures = false;
    for (const ResourceKind& k : DataIndex::kinds()) havePictures = havePictures || k.kind == "picture";
    if (havePictures) checkSkeletonPictures(s, index, errors);
}

void checkSkeletonPictures(const SkeletonData& s, const DataIndex& index, DataErrors& errors) {
    for (const SlotData& slot : s.slots)
        for (size_t d = 0; d < slot.displays.size(); ++d) {
            const std::string& picture = slot.displays[d].picture;
            if (!index.find("picture", picture)) errors.add({s.file, "", "", "", "slot '" + slot.name + "', display " + std::to_string(d) + ": no picture named '" + picture + "'"});
        }
}

}  // namespace engine
