// Skeleton files: validation messages, picture checks, the demo skeleton and
// the component's fields read from a template.

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/animation/register.h"
#include "platform/data/scene_data.h"
#include "platform/data/template.h"
#include "tests/animation/skeleton_fixture.h"
#include "tests/data/temp_dir.h"

using nlohmann::json;

namespace {

// Holds a bone timeline, a display key and an event, because the damage functions below reach into
// these places by path.
json walkAnimation() {
    return json::parse(R"([{"name": "walk", "duration": 1, "loop": true,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}},
      "slots": {"arm": {"display": [{"time": 0, "index": 1}]}},
      "events": [{"time": 0.2, "name": "STEP"}]}])");
}

struct BadCase {
    const char* what;
    std::function<void(json&)> damage;
    const char* message;  // part of the one expected error
};

TEST(SkeletonValidation, EachFaultIsReportedWithFileAndPlace) {
    // Indexes follow armSkeleton: bones 0 root, 1 arm, 2 hand, and slots 0 body, 1 arm, 2 hand.
    // The arm slot has two displays, hence the range -1 to 1. A fault must not set off further
    // errors: with duration 0 the rotate key at 0.5 also lies past the end, yet just the duration
    // may be reported.
    const BadCase cases[] = {
        {"unknown parent", [](json& d) { d["bones"][2]["parent"] = "ghost"; }, "'bones[2].parent': no bone named 'ghost'"},
        {"parent listed later", [](json& d) { d["bones"][1]["parent"] = "hand"; }, "'bones[1].parent': bone 'hand' must be listed before 'arm'"},
        {"two bones, one name", [](json& d) { d["bones"].push_back({{"name", "arm"}}); }, "'bones[3].name': another bone is named 'arm'"},
        {"number field holding text", [](json& d) { d["bones"][1]["x"] = "wide"; }, "'bones[1].x': expected a number, got a string"},
        {"misspelt key", [](json& d) { d["bones"][1]["rotaton"] = 5; }, "'bones[1].rotaton': unknown key"},
        {"slot on no bone", [](json& d) { d["slots"][1]["bone"] = "leg"; }, "'slots[1].bone': no bone named 'leg'"},
        {"default display too big", [](json& d) { d["slots"][1]["display"] = 2; }, "'slots[1].display': 2 is not a whole number from -1 to 1"},
        {"display without picture", [](json& d) { d["slots"][2]["displays"][0].erase("picture"); }, "'slots[2].displays[0].picture': missing (a picture name)"},
        {"keys out of order", [](json& d) { d["animations"][0]["bones"]["arm"]["rotate"][1]["time"] = 0; }, "'animations[0].bones.arm.rotate[1].time': 0 is not after the previous key's 0"},
        {"key after the end", [](json& d) { d["animations"][0]["bones"]["arm"]["rotate"][1]["time"] = 1.5; }, "'animations[0].bones.arm.rotate[1].time': 1.5 is outside the animation (0 .. 1)"},
        {"bad curve", [](json& d) { d["animations"][0]["bones"]["arm"]["rotate"][1]["curve"] = "bezier"; }, "'animations[0].bones.arm.rotate[1].curve': 'bezier' is not one of linear, stepped"},
        {"timeline of no bone", [](json& d) { d["animations"][0]["bones"]["tail"] = json::object(); }, "'animations[0].bones.tail': no bone of the skeleton is named 'tail'"},
        {"timeline of no slot", [](json& d) { d["animations"][0]["slots"]["tail"] = json::object(); }, "'animations[0].slots.tail': no slot of the skeleton is named 'tail'"},
        {"display key too big", [](json& d) { d["animations"][0]["slots"]["arm"]["display"][0]["index"] = 7; }, "'animations[0].slots.arm.display[0].index': 7 is not a whole number from -1 to 1"},
        {"loop and repeat", [](json& d) { d["animations"][0]["repeat"] = 2; }, "'animations[0]': give either 'loop' or 'repeat'"},
        {"no duration", [](json& d) { d["animations"][0]["duration"] = 0; }, "'animations[0].duration': must be more than 0"},
        {"repeat as text", [](json& d) { d["animations"][0].erase("loop"), d["animations"][0]["repeat"] = "twice"; }, "'animations[0].repeat': expected a whole number, got a string"},
        {"events out of order", [](json& d) { d["animations"][0]["events"].push_back({{"time", 0.1}, {"name", "EARLY"}}); }, "'animations[0].events[1].time': 0.1 comes before the previous event's 0.2"},
        {"unknown event type", [](json& d) { d["animations"][0]["events"][0]["type"] = "sound"; }, "'animations[0].events[0].type': 'sound' is not one of frameEvent, message"},
        {"two animations, one name", [](json& d) { d["animations"].push_back(d["animations"][0]); }, "'animations[1].name': another animation is named 'walk'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew per case, so one case's damage does not carry into the next.
        json doc = test::armSkeleton(walkAnimation());
        c.damage(doc);
        engine::DataErrors errors;
        EXPECT_EQ(engine::parseSkeleton(doc, "skeletons/test.json", errors), nullptr);
        ASSERT_EQ(errors.all().size(), 1u) << test::errorText(errors);
        std::string text = errors.all()[0].toString();
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
        EXPECT_EQ(text.rfind("skeletons/test.json: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST(SkeletonValidation, DisplaysMustNamePictures) {
    engine::DataErrors errors;
    // Parsing succeeds although no picture has been registered: picture names are checked in a
    // separate step, once there is an index to look them up in.
    auto s = engine::parseSkeleton(test::armSkeleton(walkAnimation()), "skeletons/test.json", errors);
    ASSERT_TRUE(s) << test::errorText(errors);
    engine::DataIndex index;
    // Three of the skeleton's four pictures are added, leaving out p_stump, the second display of
    // slot arm. Displays count from 0, so the message says display 1.
    for (const char* p : {"p_body", "p_arm", "p_hand"}) index.add("picture", p, std::make_shared<int>(0));
    engine::checkSkeletonPictures(*s, index, errors);
    ASSERT_EQ(errors.all().size(), 1u);
    EXPECT_EQ(errors.all()[0].toString(), "skeletons/test.json: slot 'arm', display 1: no picture named 'p_stump'");
}

TEST(SkeletonLoading, TheFormatDocumentsExampleLoads) {
    std::ifstream in(std::string(GREENHOLD_DATA_DIR) + "/../docs/skeleton-format.md");
    std::string doc((std::istreambuf_iterator<char>(in)), {});
    // Takes the first json block of the document and no later one. The 8 added below skips the
    // opening marker itself: three backticks, the word json and the line break.
    size_t begin = doc.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    begin += 8;
    std::string example = doc.substr(begin, doc.find("```", begin) - begin);
    engine::DataErrors errors;
    auto s = engine::parseSkeleton(json::parse(example), "docs/skeleton-format.md", errors);
    EXPECT_TRUE(s) << test::errorText(errors);
}

TEST(SkeletonLoading, DemoSkeletonHasWhatTheViewerAndTheDemoSceneShow) {
    engine::registerAnimationResourceKinds();
    engine::DataIndex index;
    engine::DataErrors errors;
    index.load(GREENHOLD_DATA_DIR, errors);
    // Other kinds may not be registered in this program; none of the skeletons may fail.
    for (auto& e : errors.all()) EXPECT_EQ(e.file.rfind("skeletons/", 0), std::string::npos) << e.toString();
    // find gives a plain pointer to data held through the index, and setSkeleton below is handed
    // the same pointer. The scene is declared after the index, so it is destroyed first.
    const engine::SkeletonData* demo = index.find<engine::SkeletonData>("演示骨骼");
    ASSERT_NE(demo, nullptr);
    EXPECT_GE(demo->slots.size(), 8u);
    for (const auto& slot : demo->slots)
        for (const auto& d : slot.displays) EXPECT_TRUE(std::filesystem::exists(std::string(GREENHOLD_DATA_DIR) + "/pictures/" + d.picture + ".svg")) << d.picture;
    // findAnimation returns a position in animations, with a negative value for a name that is not
    // there; the lines below use the result as a subscript.
    for (const char* name : {"stand0", "walk0", "attack0"}) EXPECT_GE(demo->findAnimation(name), 0) << name;
    EXPECT_TRUE(demo->animations[demo->findAnimation("walk0")].loops());
    const auto& attack = demo->animations[demo->findAnimation("attack0")];
    EXPECT_FALSE(attack.loops());
    bool hasAttack = false;
    for (const auto& e : attack.events) hasAttack = hasAttack || e.name == "ATTACK";
    EXPECT_TRUE(hasAttack);

    // Walking visibly bobs the head and swings the arms.
    engine::Scene scene("demo", 1);
    auto* anim = scene.createObject("figure")->addComponent<engine::SkeletonAnimation>();
    anim->setSkeleton(demo);
    anim->play(0, "walk0");
    // The start values lie far outside any expected pose, so the first sample replaces both ends
    // of each range.
    float lowHead = 1e9f, highHead = -1e9f, minArm = 1e9f, maxArm = -1e9f;
    // One second of animation in 60 samples; the ranges come from the poses met on the way.
    for (int i = 0; i < 60; ++i) {
        anim->animate(1.0f / 60);
        float y = anim->boneWorld("head").ty;
        engine::Affine2 arm = anim->boneWorld("arm_front");
        // atan2 gives radians, and dividing by kDegToRad turns them into degrees, the unit of the
        // 30 tested below.
        float angle = std::atan2(arm.b, arm.a) / engine::kDegToRad;
        lowHead = std::min(lowHead, y), highHead = std::max(highHead, y);
        minArm = std::min(minArm, angle), maxArm = std::max(maxArm, angle);
    }
    EXPECT_GT(highHead - lowHead, 0.04f);
    EXPECT_GT(maxArm - minArm, 30.0f);
}

TEST(SkeletonLoading, TemplateFieldsChooseTheSkeletonAndItsFirstAnimation) {
    engine::registerDataResourceKinds();
    engine::registerAnimationResourceKinds();
    engine::registerAnimationClasses();
    test::TempDir dir;
    // armSkeleton names its skeleton 测试骨骼, and the template's skeleton field refers to that name,
    // not to the file name.
    dir.write("skeletons/test.json", test::armSkeleton(walkAnimation()).dump());
    dir.write("templates/figure.json", R"({"name": "小人", "children": [{"name": "骨骼", "components": [
      {"class": "SkeletonAnimation", "skeleton": "测试骨骼", "animation": "walk", "timeScale": 2}]}]})");
    dir.write("templates/broken.json", R"({"name": "坏", "components": [{"class": "SkeletonAnimation", "skeleton": "没有"}]})");
    engine::DataIndex index;
    engine::DataErrors errors;
    // The template in broken.json asks for a skeleton that does not exist, so load returns false.
    // That must cost just one error and leave the good template usable: it is instantiated below
    // from this same index.
    EXPECT_FALSE(index.load(dir.path(), errors));
    ASSERT_EQ(errors.all().size(), 1u) << test::errorText(errors);
    EXPECT_NE(errors.all()[0].toString().find("no skeleton named '没有'"), std::string::npos) << errors.all()[0].toString();

    engine::Scene scene("s", 1);
    // instantiate gets just a name and a position, so the scene and the index it works with have
    // to be made current first.
    engine::Scene::setCurrent(&scene);
    engine::DataIndex::setCurrent(&index);
    engine::GameObject* figure = engine::instantiate("小人", {0, 0});
    ASSERT_NE(figure, nullptr);
    // The component sits on the child object, not on the figure itself.
    auto* anim = figure->getComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentAnimation(0), "walk");
    EXPECT_EQ(anim->slotDisplay("arm"), 1);  // drawn as the animation starts, even before its first frame
    // Set away from 1 so that the check after the step can tell whether the first frame applied
    // the key at time 0.
    anim->setSlotDisplay("arm", 0);
    // 0.1 s at the template's timeScale of 2 moves the clip to 0.2.
    scene.step(0.1f);
    EXPECT_NEAR(anim->currentTime(0), 0.2f, 1e-5);
    EXPECT_EQ(anim->slotDisplay("arm"), 1);  // the first frame reaches time 0
    // Both pointers lead to locals that die with this test, so they are cleared before it ends.
    engine::DataIndex::setCurrent(nullptr);
    engine::Scene::setCurrent(nullptr);
}

}  // namespace
