/*
 * Checks which trigger events overlapping box volumes send, in what order and on which step. Each
 * test places boxes through the fixture, steps the scene and reads the log that a Counter on each
 * box has kept, where "+name" is an enter and "-name" an exit. Moving, resizing or switching a box
 * does nothing to the logs by itself: the events come from the next physics step. Pairs must
 * therefore be compared after steps(), and the exact logs also prove that nothing was reported
 * twice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/test_components.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"

using engine::BoxVolume;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

namespace {

// Counts trigger events per other object's name.
class Counter : public engine::Component {
    ENGINE_COMPONENT(Counter, engine::Component)
public:
    std::vector<std::string> log;
    void onTriggerEnter(BoxVolume& other) override { log.push_back("+" + other.gameObject().name()); }
    void onTriggerExit(BoxVolume& other) override { log.push_back("-" + other.gameObject().name()); }
};

// Destroys its own object at its first contact, so that an object dies while the step is still
// handing out events.
class Killer : public engine::Component {
    ENGINE_COMPONENT(Killer, engine::Component)
public:
    void onTriggerEnter(BoxVolume&) override { scene().destroy(&gameObject()); }
};

class Triggers : public ::testing::Test {
protected:
    Scene scene{"t", 1};

    // Makes a box centred on pos with a Counter to log its contacts. With the default size of 1 x
    // 1 it reaches 0.5 to each side.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0, bool isStatic = false) {
        Scene::ConstructionScope scope(scene);
        GameObject* o = scene.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(pos);
        auto* v = o->addComponent<BoxVolume>();
        v->size = size;
        v->isStatic = isStatic;
        o->addComponent<Counter>();
        return o;
    }
    static std::vector<std::string>& log(GameObject* o) { return o->getComponent<Counter>()->log; }
    void steps(int n) {
        // The tests count on each call of 0.02 seconds running one physics step.
        for (int i = 0; i < n; ++i) scene.step(0.02f);
    }
};
}  // namespace

TEST_F(Triggers, EnterOnNextStepWhenCreatedOverlappingAndExitOnMovingApart) {
    // The row covers x from -5 to 5 and the unit x from 2.5 to 3.5, so they overlap from the
    // start. Creation alone must not report it.
    GameObject* row = box("row", {0, 0}, {10, 1}, 0, true);
    GameObject* unit = box("unit", {3, 0});
    EXPECT_TRUE(log(row).empty());
    steps(1);
    EXPECT_EQ(log(row), (std::vector<std::string>{"+unit"}));
    EXPECT_EQ(log(unit), (std::vector<std::string>{"+row"}));
    steps(3);  // staying inside reports nothing more
    EXPECT_EQ(log(row).size(), 1u);
    // At y 5 the unit's lower edge is 4.5, well above the row's upper edge of 0.5.
    unit->transform().setPosition({3, 5});
    steps(1);
    EXPECT_EQ(log(row), (std::vector<std::string>{"+unit", "-unit"}));
}

TEST_F(Triggers, DestroyedWhileTouchingReportsNoExitToAnyone) {
    GameObject* row = box("row", {0, 0}, {10, 1}, 0, true);
    GameObject* unit = box("unit", {0, 0});
    steps(1);
    scene.destroy(unit);
    steps(3);
    EXPECT_EQ(log(row), (std::vector<std::string>{"+unit"}));
    // The missing exit must not mean that the pair is still stored: destroying the unit also drops
    // the overlap.
    EXPECT_EQ(scene.physics().overlapCount(), 0u);
}

TEST_F(Triggers, DestroyDuringAStepSuppressesLaterEventsOfThatStep) {
    // All three overlap each other: b covers x from -0.3 to 0.7 and c from -0.7 to 0.3.
    GameObject* a = box("a", {0, 0});
    GameObject* b = box("b", {0.2f, 0});
    GameObject* c = box("c", {-0.2f, 0});
    a->addComponent<Killer>();
    steps(1);
    // a died at its first contact; nobody saw a contact with it after that.
    int withA = 0;
    for (auto& e : log(b)) withA += e == "+a";
    for (auto& e : log(c)) withA += e == "+a";
    EXPECT_LE(withA, 1);
    // The death of a must not cost the others their events: b still meets c, and a does not appear
    // in its log.
    EXPECT_EQ(log(b), (std::vector<std::string>{"+c"}));
    (void)c;
}

TEST_F(Triggers, LayerMatrixDecidesWhoMeetsIncludingLayersAbove15) {
    // Starts with no layers meeting and allows the single pair 7 and 16. The three boxes share
    // place and size, so layers alone decide the outcome.
    scene.physics().layers() = engine::LayerMatrix::none();
    scene.physics().layers().set(7, 16, true);
    GameObject* hitBox = box("hit", {0, 0}, {1, 1}, 16);
    GameObject* inRow = box("unit", {0, 0}, {1, 1}, 7);
    GameObject* other = box("other", {0, 0}, {1, 1}, 10);
    steps(1);
    EXPECT_EQ(log(hitBox), (std::vector<std::string>{"+unit"}));
    EXPECT_TRUE(log(other).empty());
    // A layer change takes effect on a later step.
    other->setLayer(7);
    // Gives the new layer two steps to show, as the test does not fix which of them reports it.
    steps(2);
    EXPECT_EQ(log(hitBox), (std::vector<std::string>{"+unit", "+other"}));
    (void)inRow;
}

TEST_F(Triggers, ResizingMidFlightKeepsAnOngoingOverlapAndReportsNewOnes) {
    GameObject* hit = box("hit", {0, 0}, {1, 1});
    GameObject* near = box("near", {0.4f, 0}, {0.2f, 0.2f});
    GameObject* far = box("far", {3, 0}, {0.2f, 0.2f});
    steps(1);
    EXPECT_EQ(log(hit), (std::vector<std::string>{"+near"}));
    // Grows the box from x -0.5..0.5 to -3.5..3.5, which reaches far at 2.9..3.1. The contact with
    // near goes on, so it must not end and start again.
    hit->getComponent<BoxVolume>()->size = {7, 1};
    steps(1);
    EXPECT_EQ(log(hit), (std::vector<std::string>{"+near", "+far"}));
    // Shrinks to x -0.05..0.05, clear of near, which starts at 0.3. Both contacts end in the same
    // step, in the order they began.
    hit->getComponent<BoxVolume>()->size = {0.1f, 0.1f};
    steps(1);
    EXPECT_EQ(log(hit), (std::vector<std::string>{"+near", "+far", "-near", "-far"}));
    (void)near;
    (void)far;
}

TEST_F(Triggers, BoxesWithASmallGapDoNotTouch) {
    GameObject* left = box("left", {0, 0}, {1, 1}, 0, true);
    // The left box ends at x 0.5 and this one starts at 0.52. The test fails if contact is given a
    // margin of 0.02 or more.
    GameObject* unit = box("unit", {1.02f, 0}, {1, 1});
    steps(1);
    EXPECT_TRUE(log(left).empty());
    (void)unit;
}

TEST_F(Triggers, OverlapPointReturnsEveryVolumeUnderThePointOldestFirst) {
    GameObject* cell = box("cell", {0, 0}, {2, 2}, 0, true);
    GameObject* sun = box("sun", {0.5f, 0.5f}, {1, 1});
    box("elsewhere", {5, 5});
    GameObject* disabled = box("disabled", {0, 0});
    disabled->setActive(false);
    // The point lies in the cell, which covers -1 to 1, and in the sun, which covers 0 to 1 on
    // both axes. The cell was created first and so comes first.
    auto hits = scene.physics().overlapPoint({0.6f, 0.6f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->gameObject(), cell);
    EXPECT_EQ(&hits[1]->gameObject(), sun);
    EXPECT_TRUE(scene.physics().overlapPoint({-3, 0}).empty());
}

TEST_F(Triggers, VolumesOfOneObjectTreeNeverMeet) {
    GameObject* unit = box("unit", {0, 0});
    {
        Scene::ConstructionScope scope(scene);
        GameObject* child = scene.createObject("tap", &unit->transform());
        child->addComponent<BoxVolume>();
    }
    steps(1);
    EXPECT_TRUE(log(unit).empty());
}

TEST_F(Triggers, NoPhysicsStepsAtTimeScaleZero) {
    GameObject* row = box("row", {0, 0}, {10, 1}, 0, true);
    box("unit", {0, 0});
    scene.time().timeScale = 0;
    // Half a second in all, enough for 25 physics steps of 0.02 seconds at normal speed.
    for (int i = 0; i < 30; ++i) scene.step(1.0f / 60);
    EXPECT_TRUE(log(row).empty());
    scene.time().timeScale = 1;
    // One call of 1/60 second is shorter than a physics step of 0.02, but two add up to 0.033 and
    // so reach one.
    for (int i = 0; i < 2; ++i) scene.step(1.0f / 60);
    EXPECT_EQ(log(row).size(), 1u);
}

TEST_F(Triggers, DisablingEndsPairsWithExitsAndEnablingStartsThemAgain) {
    GameObject* a = box("a", {0, 0});
    GameObject* b = box("b", {0.5f, 0});
    steps(1);
    // Switches off the volume alone, while setActive below switches off the whole object. Either
    // way the other side gets an exit, unlike after a destroy.
    b->getComponent<BoxVolume>()->setEnabled(false);
    steps(1);
    b->getComponent<BoxVolume>()->setEnabled(true);
    steps(1);
    b->setActive(false);
    steps(1);
    EXPECT_EQ(log(a), (std::vector<std::string>{"+b", "-b", "+b", "-b"}));
}

// A volume switched off and on before the next step meets again everything
// it still overlaps: each pair ends with an exit and starts with a new enter.
TEST_F(Triggers, OffAndOnWithinOneStepReportsEveryOverlapAgain) {
    GameObject* a = box("a", {0, 0});
    box("b", {0.5f, 0});
    box("c", {-0.5f, 0});
    box("far", {5, 0});
    steps(1);
    auto* v = a->getComponent<BoxVolume>();
    // By the time the step runs, the volume is on again and in the same place. Comparing positions
    // alone would find no change, so the switch itself has to be noticed.
    v->setEnabled(false);
    v->setEnabled(true);
    steps(1);
    a->setActive(false);
    a->setActive(true);
    steps(1);
    steps(1);  // and nothing more while it rests
    // Two enters from the first step, then one round for the volume's switch and one for the
    // object's. In each round both exits come before the new enters, and far never appears.
    const std::vector<std::string> round{"+b", "+c", "-b", "-c", "+b", "+c", "-b", "-c", "+b", "+c"};
    EXPECT_EQ(log(a), round);
}

TEST_F(Triggers, RestingPairsStandWhileOthersMoveAndEndWhenOneLeaves) {
    GameObject* a = box("a", {0, 0});
    GameObject* b = box("b", {0.5f, 0});
    GameObject* walker = box("walker", {-5, 0});
    // Moves 10 units a second, which is 0.2 a step and 20 over the 100 steps, from x -5 to about
    // 15.
    walker->addComponent<engine::Drifter>()->velocity = {10, 0};
    walker->getComponent<engine::Drifter>()->wrapX = 0;
    steps(100);  // the walker crosses both and leaves
    // The pair of a and b logs a single enter, although the walker starts and ends contacts with
    // both of them meanwhile.
    EXPECT_EQ(log(a), (std::vector<std::string>{"+b", "+walker", "-walker"}));
    b->transform().setPosition({0.5f, 3});
    steps(1);
    EXPECT_EQ(log(a).back(), "-b");
}

// A volume keeps its box from step to step while nothing it is made of
// changes; every change above or on it must still reach the box.
TEST_F(Triggers, AVolumeFollowsEveryChangeOfItsChainSizeAndOffset) {
    GameObject* wall = box("wall", {5, 0}, {1, 1}, 0, true);
    GameObject *holder = nullptr, *other = nullptr, *child = nullptr;
    {
        Scene::ConstructionScope scope(scene);
        holder = scene.createObject("holder");
        other = scene.createObject("other");
        other->transform().setPosition({-20, 0});
    }
    child = box("child", {0, 0});
    child->transform().setParent(&holder->transform());
    auto* v = child->getComponent<BoxVolume>();
    steps(1);
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expect;  // the wall's last event after the change
    };
    // The cases run in order and each starts from the state the last one left, alternately
    // beginning and ending the contact, so they cannot be reordered or dropped singly. A box of
    // zero width must end the contact even though its centre is still inside the wall.
    // Re-parenting expects an exit, which needs setParent to keep the local position: the child
    // then goes from x 5 to -20.
    const Case cases[] = {
        {"parent moved onto the wall", [&] { holder->transform().setPosition({5, 0}); }, "+child"},
        {"parent shrunk to nothing", [&] { holder->transform().setLocalScale({0, 1}); }, "-child"},
        {"parent grown again", [&] { holder->transform().setLocalScale({1, 1}); }, "+child"},
        {"offset moved away", [&] { v->offset = {3, 0}; }, "-child"},
        {"offset back", [&] { v->offset = {0, 0}; }, "+child"},
        {"size shrunk to nothing", [&] { v->size = {0, 1}; }, "-child"},
        {"size back", [&] { v->size = {1, 1}; }, "+child"},
        {"re-parented far away", [&] { child->transform().setParent(&other->transform()); }, "-child"},
        {"that parent turned and moved onto the wall", [&] { other->transform().setLocalRotation(45); other->transform().setPosition({5, 0}); }, "+child"},
        {"its parent switched off", [&] { other->setActive(false); }, "-child"},
        {"and on", [&] { other->setActive(true); }, "+child"},
    };
    for (const Case& c : cases) {
        c.change();
        // One step has to be enough for a change to reach the box.
        steps(1);
        ASSERT_FALSE(log(wall).empty()) << c.what;
        EXPECT_EQ(log(wall).back(), c.expect) << c.what;
        // Taken after the change was reported, so the two further steps show whether the contact
        // flickers once things are at rest.
        const size_t seen = log(wall).size();
        steps(2);  // and nothing more while it rests
        EXPECT_EQ(log(wall).size(), seen) << c.what;
    }
}
