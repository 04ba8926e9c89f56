/*
 * Runs small scenes frame by frame and checks when the engine calls a component and when an object
 * stops being reachable. Probes append each call to the shared calls() list, and the tests compare
 * that list, or one label's part of it, with the expected order. Creation, activation and
 * destruction are triggered from outside a step as well as from inside start and update, because
 * the moment decides which calls still follow in that frame. The later tests cover handles,
 * transforms, tags and component lookups.
 */
#include <gtest/gtest.h>

#include "tests/core/probe.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using test::calls;
using test::Probe;

namespace {
// Shorter than the 0.02 s physics step: one frame reaches 0.0167 s and runs no fixedUpdate, the
// second reaches 0.0333 s and runs one. The expected lists below rely on this.
constexpr float kFrame = 1.0f / 60;

// calls() outlives a single test, so it is emptied before each one, while the scene is a fresh
// member every time.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    Scene scene{"test", 1};
};

// Kinds of component a lookup must tell apart: a declared class, one
// declared below it, one derived without a declaration, an interface.
struct Greeter {
    // Not a component and without a class declaration, so a lookup cannot reach it through the
    // declared class chain.
    virtual ~Greeter() = default;
};
class Animal : public engine::Component {
    ENGINE_COMPONENT(Animal, engine::Component)
};
class Dog : public Animal, public Greeter {
    ENGINE_COMPONENT(Dog, Animal)
};
// Has no ENGINE_COMPONENT of its own and inherits Dog's class information, so comparing declared
// classes alone would take a plain Dog for a Puppy.
class Puppy : public Dog {};
class Stone : public engine::Component {
    ENGINE_COMPONENT(Stone, engine::Component)
};

// Filters the log to one label's entries.
std::vector<std::string> only(const std::string& prefix) {
    // Matches at the start of an entry only. Callers include the dot, so "c." does not pick up a
    // label that merely begins with c.
    std::vector<std::string> out;
    for (auto& c : calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}
}  // namespace

// Awake is recorded while the probes are being added. The first step then runs both starts before
// either update, and the second step must not start them again.
TEST_F(Lifecycle, ComponentsStartOnceBeforeFirstUpdateInObjectOrder) {
    GameObject* o = scene.createObject("o");
    {
        Scene::ConstructionScope scope(scene);
        test::addProbe(o, "a");
        test::addProbe(o, "b");
    }
    scene.step(kFrame);
    scene.step(kFrame);
    // The second frame completes the first 0.02 s physics step.
    std::vector<std::string> expected = {"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update", "a.fixed", "b.fixed", "a.update", "b.update"};
    EXPECT_EQ(calls(), expected);
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject* spawner = scene.createObject("spawner");
    Probe* s = test::addProbe(spawner, "s");
    s->onUpdate = [&](Probe& self) {
        // The counter limits this to the first update; otherwise every frame would add another
        // child with the same label.
        if (self.ticks++ == 0) test::addProbe(scene.createObject("child"), "c");
    };
    scene.step(kFrame);
    EXPECT_EQ(only("c."), (std::vector<std::string>{"c.awake"}));
    scene.step(kFrame);
    EXPECT_EQ(only("c."), (std::vector<std::string>{"c.awake", "c.start", "c.fixed", "c.update"}));
}

// Unlike an object made in update, one made in start still gets its own start and first update in
// that frame. No "c.fixed" appears, because a single frame does not fill a physics step.
TEST_F(Lifecycle, ObjectCreatedInStartIsStartedInTheSameFrame) {
    Probe* s = test::addProbe(scene.createObject("s"), "s");
    s->onStart = [&](Probe&) { test::addProbe(scene.createObject("c"), "c"); };
    scene.step(kFrame);
    EXPECT_EQ(only("c."), (std::vector<std::string>{"c.awake", "c.start", "c.update"}));
}

// Destroying the parent also takes its child: both handles turn empty inside the killer's update,
// and both probes get onDestroy by the end of the frame.
TEST_F(Lifecycle, DestroyMakesHandlesAbsentAtOnceAndFreesAtEndOfFrame) {
    GameObject* victim = scene.createObject("victim");
    GameObject* child = scene.createObject("child", &victim->transform());
    Probe* v = test::addProbe(victim, "v");
    test::addProbe(child, "c");
    Ref<Probe> ref(v);
    engine::ObjectRef childRef(child);
    std::vector<Ref<Probe>> list = {ref, ref};
    Probe* killer = test::addProbe(scene.createObject("killer"), "k");
    killer->onUpdate = [&](Probe&) {
        scene.destroy(victim);
        // Absent from the moment of the call, and the memory still valid this frame.
        EXPECT_FALSE(ref);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(victim->sendMessage("ping"), 0);
    };
    scene.step(kFrame);
    // The victim updated before the killer in this frame; then only onDestroy.
    EXPECT_EQ(only("v."), (std::vector<std::string>{"v.awake", "v.start", "v.update", "v.destroy"}));
    EXPECT_EQ(only("c."), (std::vector<std::string>{"c.awake", "c.start", "c.update", "c.destroy"}));
    // Of the three objects only the killer is left.
    EXPECT_EQ(scene.liveObjectCount(), 1);
    // Lists keep their absent entries; nobody pruned them.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), nullptr);
    EXPECT_EQ(list[1], nullptr);
}

// Starts run before updates, so the second probe has already started when the first one destroys
// it. It loses its update but still gets onDestroy.
TEST_F(Lifecycle, DestroyedObjectGetsNoFurtherCallsInTheSameFrame) {
    Probe* first = test::addProbe(scene.createObject("first"), "f");
    Probe* second = test::addProbe(scene.createObject("second"), "s");
    first->onUpdate = [&](Probe&) { scene.destroy(&second->gameObject()); };
    scene.step(kFrame);
    EXPECT_EQ(only("s."), (std::vector<std::string>{"s.awake", "s.start", "s.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyKeepsObjectAliveUntilTheDelayOnScaledTime) {
    GameObject* o = scene.createObject("o");
    engine::ObjectRef ref(o);
    scene.destroy(o, 0.5f);
    for (int i = 0; i < 29; ++i) scene.step(kFrame);
    EXPECT_TRUE(ref);  // 29/60 s < 0.5 s
    // The 30th frame brings the time to 30/60 = 0.5 s, and the object goes.
    scene.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.liveObjectCount(), 0);

    GameObject* frozen = scene.createObject("frozen");
    engine::ObjectRef frozenRef(frozen);
    scene.destroy(frozen, 0.1f);
    scene.time().timeScale = 0;
    // A full second of real time, ten times the delay, yet scaled time stands still and the object
    // stays.
    for (int i = 0; i < 60; ++i) scene.step(kFrame);
    EXPECT_TRUE(frozenRef);
}

// Awake came when the probe was added, before the object was switched off. Physics time ran on
// during the inactive frame, so the second frame includes a fixedUpdate.
TEST_F(Lifecycle, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
    GameObject* o = scene.createObject("o");
    test::addProbe(o, "a");
    o->setActive(false);
    scene.step(kFrame);
    EXPECT_EQ(only("a."), (std::vector<std::string>{"a.awake"}));
    o->setActive(true);
    scene.step(kFrame);
    EXPECT_EQ(only("a."), (std::vector<std::string>{"a.awake", "a.start", "a.fixed", "a.update"}));
}

TEST_F(Lifecycle, StaleHandleDoesNotResolveToANewObjectInTheReusedSlot) {
    GameObject* a = scene.createObject("a");
    engine::ObjectRef ra(a);
    scene.destroy(a);
    // The slot is freed at the end of the frame; without this step the new object could not take
    // it. Both ids then share an index, and only the generation tells them apart.
    scene.step(kFrame);
    GameObject* b = scene.createObject("b");
    EXPECT_EQ(ra.id().index, b->id().index);  // slot reused
    EXPECT_FALSE(ra);
    EXPECT_TRUE(engine::ObjectRef(b));
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
    GameObject* parent = scene.createObject("parent");
    GameObject* child = scene.createObject("child", &parent->transform());
    parent->transform().setLocalPosition({2, 1});
    parent->transform().setLocalScale({-1, 1});  // mirrored
    child->transform().setLocalPosition({1, 0});
    child->transform().setLocalRotation(30);
    // World x is 2 + (-1 * 1) = 1. The mirrored parent also turns the child's 30 degrees into -30.
    EXPECT_NEAR(child->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), -30, 1e-4);
    child->transform().setPosition({5, 5});
    // Going back through the parent: (5 - 2) / -1 = -3.
    EXPECT_NEAR(child->transform().localPosition().x, -3, 1e-5);
    EXPECT_EQ(scene.find("parent/child"), child);
    child->transform().translateWorld({1, 0});
    EXPECT_NEAR(child->transform().position().x, 6, 1e-5);
}

TEST_F(Lifecycle, TagLookupsFollowRetaggingAndDestructionInCreationOrder) {
    GameObject* a = scene.createObject("a");
    GameObject* b = scene.createObject("b");
    GameObject* c = scene.createObject("c");
    // Tagged before a on purpose: the result must follow creation order, not tagging order.
    c->setTag("阳光");
    a->setTag("阳光");
    b->setTag("地图格子");
    EXPECT_EQ(scene.findAllWithTag("阳光"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(scene.findWithTag("阳光"), a);
    a->setTag("");
    EXPECT_EQ(scene.findWithTag("阳光"), c);
    scene.destroy(c);
    EXPECT_EQ(scene.findWithTag("阳光"), nullptr);  // absent from the moment of destroy
    scene.step(kFrame);
    // Retagging has to take b out of the old tag's results as well as add it to the new ones.
    b->setTag("阳光");
    EXPECT_EQ(scene.findAllWithTag("阳光"), (std::vector<GameObject*>{b}));
    EXPECT_TRUE(scene.findAllWithTag("地图格子").empty());
}

TEST_F(Lifecycle, ComponentLookupsFindSubclassesAndInterfacesOnly) {
    Scene::ConstructionScope scope(scene);
    GameObject* stone = scene.createObject("stone");
    stone->addComponent<Stone>();
    GameObject* dog = scene.createObject("dog");
    auto* s = dog->addComponent<Stone>();
    auto* d = dog->addComponent<Dog>();
    EXPECT_EQ(stone->getComponent<Animal>(), nullptr);
    EXPECT_EQ(stone->getComponent<Greeter>(), nullptr);
    EXPECT_EQ(dog->getComponent<Stone>(), s);
    EXPECT_EQ(dog->getComponent<Animal>(), d);
    EXPECT_EQ(dog->getComponent<Dog>(), d);
    // Greeter is Dog's second base, so its address can differ from the Dog's. The lookup must
    // return the converted pointer, as static_cast does.
    EXPECT_EQ(dog->getComponent<Greeter>(), static_cast<Greeter*>(d));
    EXPECT_EQ(dog->getComponent<Puppy>(), nullptr);  // told by dynamic_cast
    std::vector<Animal*> animals;
    // The element type of the vector selects what is collected. The dog has no children, so this
    // also shows that the object's own components count.
    dog->getComponentsInChildren(animals);
    EXPECT_EQ(animals, (std::vector<Animal*>{d}));
}
