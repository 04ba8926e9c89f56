// The game's data loads without a single error, and the skeletons of the
// first fight carry what the behaviours play and listen for: slot names and
// displays, animation variants, frame events in a sensible order, and sizes
// that fit the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/register_classes.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/picture.h"
#include "platform/render/world_renderer.h"
#include "tests/art/art_data.h"

namespace {

using engine::AnimationData;
using engine::SkeletonData;

// The whole data folder, loaded once for every test.
class ArtData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art::registerEngineSide();
        game::registerClasses();
        index_ = new engine::DataIndex;
        errors_ = new engine::DataErrors;
        index_->load(GREENHOLD_DATA_DIR, *errors_);
        // The renderer looks pictures up in the current index.
        engine::DataIndex::setCurrent(index_);
    }
    static void TearDownTestSuite() {
        engine::DataIndex::setCurrent(nullptr);
        delete index_;
        delete errors_;
    }

    static const SkeletonData& skeleton(const char* name) {
        const auto* s = index_->find<SkeletonData>(name);
        if (!s) throw std::runtime_error(std::string("no skeleton ") + name);
        return *s;
    }

    static engine::DataIndex* index_;
    static engine::DataErrors* errors_;
};
engine::DataIndex* ArtData::index_ = nullptr;
engine::DataErrors* ArtData::errors_ = nullptr;

std::vector<std::string> eventNames(const AnimationData& a) {
    std::vector<std::string> out;
    for (const auto& e : a.events) out.push_back(e.name);
    return out;
}

// The unit skeletons: which states and events each needs is the behaviours'
// business and checked when the data loads; here, how the clips are made.
const char* const kUnitSkeletons[] = {"普通僵尸骨骼", "旗帜僵尸骨骼", "读报僵尸骨骼", "橄榄球僵尸骨骼", "豌豆射手骨骼", "豌豆战士骨骼"};

// "walk3" → "walk".
std::string stateOf(const std::string& animation) {
    size_t n = animation.size();
    while (n > 0 && animation[n - 1] >= '0' && animation[n - 1] <= '9') --n;
    return animation.substr(0, n);
}

// Variants of one state that are exact copies make a crowd march in lockstep.
void checkVariantsDiffer(const SkeletonData& s, const char* state, int variants) {
    auto same = [](const AnimationData& a, const AnimationData& b) {
        if (a.duration != b.duration || a.bones.size() != b.bones.size()) return false;
        for (size_t i = 0; i < a.bones.size(); ++i) {
            const auto &x = a.bones[i], &y = b.bones[i];
            if (x.bone != y.bone || x.rotate.size() != y.rotate.size()) return false;
            for (size_t k = 0; k < x.rotate.size(); ++k)
                if (x.rotate[k].time != y.rotate[k].time || x.rotate[k].value != y.rotate[k].value) return false;
        }
        return true;
    };
    for (int i = 0; i < variants; ++i)
        for (int j = i + 1; j < variants; ++j) {
            const auto& a = s.animations[static_cast<size_t>(s.findAnimation(state + std::to_string(i)))];
            const auto& b = s.animations[static_cast<size_t>(s.findAnimation(state + std::to_string(j)))];
            EXPECT_FALSE(same(a, b)) << s.name << ": " << a.name << " and " << b.name << " are the same";
        }
}

// The box around what a skeleton actually paints, in its object's space (world
// units), after playing an animation for t seconds: drawn headless and
// scanned for painted pixels, so the pictures' empty margins do not count.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Box paintedBounds(const SkeletonData& s, const char* animation, float t, const std::vector<std::pair<const char*, int>>& displays = {}, const char* onlySlot = nullptr) {
    constexpr float kHalfHeight = 1.75f;  // the view: x -3.1..3.1, y -0.45..3.05
    constexpr engine::Vec2 kCentre{0, 1.3f};
    const engine::Color kBackground{1, 0, 1, 1};
    engine::Scene scene("bounds", 1);
    engine::Scene::setCurrent(&scene);
    auto* cam = scene.createObject("camera")->addComponent<engine::Camera>();
    cam->halfHeight = kHalfHeight;
    cam->background = kBackground;
    cam->gameObject().transform().setLocalPosition(kCentre);
    auto* anim = scene.createObject("unit")->addComponent<engine::SkeletonAnimation>();
    anim->setSkeleton(&s);
    anim->play(0, animation);
    anim->animate(0);
    if (t > 0) anim->animate(t);
    for (auto [slot, d] : displays) anim->setSlotDisplay(slot, d);
    if (onlySlot)
        for (const auto& slot : s.slots)
            if (slot.name != onlySlot) anim->setSlotDisplay(slot.name, -1);

    auto target = engine::OffscreenTarget::open(1280, 720);
    if (!target) throw std::runtime_error("no offscreen target");
    target->context().beginFrame(kBackground);
    engine::WorldRenderer().render(scene, target->context());
    target->context().endFrame();
    engine::Scene::setCurrent(nullptr);

    int x0 = 1280, y0 = 720, x1 = -1, y1 = -1;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            engine::Color c = target->pixel(x, y);
            // Half-covered edge pixels count; faint anti-aliasing does not.
            if (c.g > 0.5f || std::abs(c.r - 1) > 0.5f || std::abs(c.b - 1) > 0.5f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) throw std::runtime_error("nothing painted");
    engine::Vec2 lo = cam->screenToWorld({static_cast<float>(x0), static_cast<float>(y1 + 1)});
    engine::Vec2 hi = cam->screenToWorld({static_cast<float>(x1 + 1), static_cast<float>(y0)});
    return {lo.x, lo.y, hi.x, hi.y};
}

const char* const kZombieSlots[] = {"右胳膊", "右小胳膊", "右手", "头部", "右眼", "右眼珠", "左眼", "左眼珠", "嘴", "头窝", "头发", "防具"};

}  // namespace

TEST_F(ArtData, TheWholeDataFolderLoadsWithoutErrors) {
    std::string text;
    for (const auto& e : errors_->all()) text += e.toString() + "\n";
    EXPECT_TRUE(errors_->empty()) << text;
}

TEST_F(ArtData, CommonZombieHasTheSlotsAndDisplaysTheBehaviourSets) {
    const SkeletonData& s = skeleton("普通僵尸骨骼");
    for (const char* name : kZombieSlots) EXPECT_GE(s.findSlot(name), 0) << name;
    auto slot = [&](const char* n) -> const engine::SlotData& { return s.slots[static_cast<size_t>(s.findSlot(n))]; };
    // Whole and stump.
    EXPECT_EQ(slot("右胳膊").displays.size(), 2u);
    EXPECT_EQ(slot("头部").displays.size(), 2u);
    // Cone in three stages of wear, then the bucket in three; no gear unless set.
    const auto& gear = slot("防具");
    ASSERT_EQ(gear.displays.size(), 6u);
    EXPECT_EQ(gear.defaultDisplay, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(gear.displays[static_cast<size_t>(i)].picture.find("cone"), std::string::npos) << i;
        EXPECT_NE(gear.displays[static_cast<size_t>(i + 3)].picture.find("bucket"), std::string::npos) << i + 3;
    }
    // Everything else is visible from the start.
    for (const auto& sl : s.slots)
        if (sl.name != "防具") {
            EXPECT_EQ(sl.defaultDisplay, 0) << sl.name;
        }
}

TEST_F(ArtData, UnitClipsEndWithTheirLastEventOrLoop) {
    // A clip that raises events raises its last one at its very end (an end
    // event before the end would cut the clip short); a clip that raises none
    // is a standing or walking cycle and loops.
    for (const char* name : kUnitSkeletons)
        for (const AnimationData& a : skeleton(name).animations) {
            SCOPED_TRACE(std::string(name) + " " + a.name);
            if (a.events.empty()) {
                EXPECT_TRUE(a.loops());
            } else {
                EXPECT_FLOAT_EQ(a.events.back().time, a.duration);
            }
        }
}

TEST_F(ArtData, VariantsOfAStateDiffer) {
    for (const char* name : kUnitSkeletons) {
        const SkeletonData& s = skeleton(name);
        std::vector<std::pair<std::string, int>> states;  // state, variants
        for (const AnimationData& a : s.animations) {
            const std::string st = stateOf(a.name);
            if (states.empty() || states.back().first != st)
                states.push_back({st, 1});
            else
                ++states.back().second;
        }
        for (const auto& [state, n] : states) checkVariantsDiffer(s, state.c_str(), n);
    }
    // The body has settled on the ground a while before it is removed.
    const SkeletonData& z = skeleton("普通僵尸骨骼");
    for (int i = 0; i < 3; ++i) {
        const auto& a = z.animations[static_cast<size_t>(z.findAnimation("death" + std::to_string(i)))];
        EXPECT_GE(a.events[1].time - a.events[0].time, 0.5f) << a.name;
    }
}

TEST_F(ArtData, ZombieAnimationsLeaveTheSlotsTheBehaviourControlsAlone) {
    // A display key would put back a lost arm, head or gear.
    const SkeletonData& s = skeleton("普通僵尸骨骼");
    for (const auto& a : s.animations)
        for (const auto& t : a.slots)
            for (const char* name : kZombieSlots) EXPECT_FALSE(s.slots[static_cast<size_t>(t.slot)].name == name && !t.display.empty()) << a.name << " keys " << name;
}

TEST_F(ArtData, PeasFlyAndBurst) {
    for (const char* name : {"豌豆骨骼", "大豌豆骨骼"}) {
        SCOPED_TRACE(name);
        const SkeletonData& s = skeleton(name);
        ASSERT_GE(s.findAnimation("zd_stand"), 0);
        ASSERT_GE(s.findAnimation("zd_death"), 0);
        const auto& death = s.animations[static_cast<size_t>(s.findAnimation("zd_death"))];
        EXPECT_FALSE(death.loops());
        EXPECT_EQ(eventNames(death), std::vector<std::string>{"DEATH"});
        EXPECT_FLOAT_EQ(death.events.back().time, death.duration);
        EXPECT_TRUE(s.animations[static_cast<size_t>(s.findAnimation("zd_stand"))].loops());
    }
}

TEST_F(ArtData, EventsArriveInOrderWhenPlayedFrameByFrame) {
    // Through the runtime at 60 frames a second, as the game plays them: over
    // one play (or one cycle) of each clip, every event comes once, in order,
    // the end event last.
    for (const char* name : {"普通僵尸骨骼", "读报僵尸骨骼", "豌豆射手骨骼", "豌豆战士骨骼", "豌豆骨骼"}) {
        const SkeletonData& s = skeleton(name);
        for (const AnimationData& clip : s.animations) {
            SCOPED_TRACE(std::string(name) + " " + clip.name);
            engine::Scene scene("events", 1);
            auto* anim = scene.createObject("unit")->addComponent<engine::SkeletonAnimation>();
            anim->setSkeleton(&s);
            std::vector<std::string> heard;
            anim->addEventListener([&](const std::string& e, const std::string&) { heard.push_back(e); });
            ASSERT_TRUE(anim->play(0, clip.name));
            int frames = static_cast<int>(std::ceil(clip.duration * 60)) + 1;
            for (int f = 0; f < frames; ++f) anim->animate(1.0f / 60);
            EXPECT_EQ(heard, eventNames(clip));
        }
    }
}

TEST_F(ArtData, UnitsStandOnTheGroundAtTheirSize) {
    struct Case {
        const char* skeleton;
        float minHeight, maxHeight;
    };
    // A common zombie stands about 2.2 tall, a plant about 1.2.
    for (const Case& c : {Case{"普通僵尸骨骼", 2.05f, 2.35f}, Case{"豌豆射手骨骼", 1.1f, 1.3f}, Case{"豌豆战士骨骼", 1.1f, 1.35f}}) {
        SCOPED_TRACE(c.skeleton);
        Box b = paintedBounds(skeleton(c.skeleton), "stand0", 0);
        EXPECT_NEAR(b.minY, 0, 0.04) << "feet or leaves on the ground line";
        EXPECT_GE(b.maxY, c.minHeight);
        EXPECT_LE(b.maxY, c.maxHeight);
        // Drawn facing +x around the object's origin.
        EXPECT_LT(b.minX, 0);
        EXPECT_GT(b.maxX, 0);
    }
    // The gear rises above the head: a cone far more than a bucket.
    Box bare = paintedBounds(skeleton("普通僵尸骨骼"), "stand0", 0);
    Box cone = paintedBounds(skeleton("普通僵尸骨骼"), "stand0", 0, {{"防具", 0}});
    Box bucket = paintedBounds(skeleton("普通僵尸骨骼"), "stand0", 0, {{"防具", 3}});
    EXPECT_GT(cone.maxY, bare.maxY + 0.25f);
    EXPECT_GT(cone.maxY, bucket.maxY + 0.15f);
}

TEST_F(ArtData, ThePeaLeavesFromTheSnout) {
    // The shooters spawn the pea 0.75 ahead at height 0.75: the snout's mouth
    // must be just behind that point, at that height, when "ATTACK" comes.
    for (const char* name : {"豌豆射手骨骼", "豌豆战士骨骼"}) {
        SCOPED_TRACE(name);
        const SkeletonData& s = skeleton(name);
        for (int i = 0; i < 4; ++i) {
            std::string attack = "attack" + std::to_string(i);
            const auto& a = s.animations[static_cast<size_t>(s.findAnimation(attack))];
            Box snout = paintedBounds(s, attack.c_str(), a.events.front().time, {}, "嘴");
            EXPECT_GT(snout.maxX, 0.5f) << attack;
            EXPECT_LT(snout.maxX, 0.82f) << attack;
            float middle = (snout.minY + snout.maxY) / 2;
            EXPECT_NEAR(middle, 0.75f, 0.12f) << attack;
        }
    }
}

TEST_F(ArtData, CombatSoundsAndSeveredPartsExist) {
    // Two or three takes of each, all short: they repeat all through a battle.
    for (const char* base : {"啃咬", "断肢", "防具受击", "倒地", "射击", "命中"})
        for (int i = 1; i <= 2; ++i) {
            std::string name = base + std::to_string(i);
            const auto* clip = index_->find<engine::AudioClip>(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_LE(clip->length(), 0.5f) << name;
        }
    for (const char* picture : {"zombie_severed_arm", "zombie_severed_head", "zombie_severed_cone", "zombie_severed_bucket", "pea_big", "pea_shooter_badge_1", "pea_shooter_badge_2", "pea_shooter_badge_3", "pea_shooter_badge_4"})
        EXPECT_NE(index_->find<engine::Picture>(picture), nullptr) << picture;
}
