// The engine's own invariants trap in debug and sanitizer builds: each fault
// below would otherwise corrupt state silently. Release builds compile the
// checks out, so there the tests are skipped.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/engine_assert.h"
#include "platform/core/field_codec.h"
#include "platform/core/object_db.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace {

// Steps the scene it lives in from its own update.
class SelfStepper : public engine::Component {
    ENGINE_COMPONENT(SelfStepper, engine::Component)
public:
    void update() override { scene().step(1.0f / 60); }
};

class TwiceDeclared : public engine::Component {
    ENGINE_COMPONENT(TwiceDeclared, engine::Component)
public:
    static void describe(engine::ClassBuilder<TwiceDeclared>& c) {
        c.field("速度", &TwiceDeclared::a);
        c.field("速度", &TwiceDeclared::b);
    }
    float a = 0, b = 0;
};

class TwiceNamed : public engine::Component {
    ENGINE_COMPONENT(TwiceNamed, engine::Component)
public:
    static void describe(engine::ClassBuilder<TwiceNamed>& c) {
        c.method("更新", &TwiceNamed::f);
        c.method("更新", &TwiceNamed::g);
    }
    void f() {}
    void g() {}
};

class OneField : public engine::Component {
    ENGINE_COMPONENT(OneField, engine::Component)
public:
    static void describe(engine::ClassBuilder<OneField>& c) { c.field("速度", &OneField::a); }
    float a = 0;
};

// A base field redeclared by a derived class is an override, not a slip.
class Redeclares : public OneField {
    ENGINE_COMPONENT(Redeclares, OneField)
public:
    static void describe(engine::ClassBuilder<Redeclares>& c) { c.field("速度", &Redeclares::b); }
    float b = 0;
};

class TwiceForTheHandler : public engine::Component {
    ENGINE_COMPONENT(TwiceForTheHandler, engine::Component)
public:
    static void describe(engine::ClassBuilder<TwiceForTheHandler>& c) {
        c.field("x", &TwiceForTheHandler::a);
        c.field("x", &TwiceForTheHandler::a);
    }
    float a = 0;
};

class EngineAsserts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ENGINE_ASSERTS_ACTIVE) GTEST_SKIP() << "asserts are compiled out of release builds";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(EngineAsserts, AStaleHandleIsNotFollowed) {
    engine::Scene scene("a", 1);
    engine::GameObject* o = scene.createObject("o");
    engine::ObjectRef r(o);
    scene.destroy(o);
    EXPECT_EQ(r.get(), nullptr);  // testing it first stays fine
    EXPECT_DEATH((void)r->name(), "stale or null handle dereferenced");
    EXPECT_DEATH((void)(*r).name(), "stale or null handle dereferenced");
}

TEST_F(EngineAsserts, ReleasingWithAnotherGenerationTraps) {
    int stand_in = 0;
    auto* fake = reinterpret_cast<engine::GameObject*>(&stand_in);  // never dereferenced by the table
    const engine::ObjectId id = engine::ObjectDB::add(fake);
    EXPECT_DEATH(engine::ObjectDB::release({id.index, id.generation + 7}), "released with a stale id");
    engine::ObjectDB::invalidate(id);
    EXPECT_DEATH(engine::ObjectDB::release({id.index, id.generation + 3}), "released with a stale id");
    engine::ObjectDB::release(id);  // marked, then freed: the normal way
}

TEST_F(EngineAsserts, ASceneStepIsNotReentered) {
    engine::Scene scene("a", 1);
    scene.createObject("o")->addComponent<SelfStepper>();
    EXPECT_DEATH(scene.step(1.0f / 60), "scene step re-entered");
}

TEST_F(EngineAsserts, AnotherScenesObjectIsNotDestroyed) {
    engine::Scene a("a", 1), b("b", 1);
    engine::GameObject* o = b.createObject("o");
    EXPECT_DEATH(a.destroy(o), "object of another scene destroyed");
    b.destroy(o);
}

TEST_F(EngineAsserts, ANameDeclaredTwiceInOneClassTraps) {
    EXPECT_DEATH((void)TwiceDeclared::staticClass(), "field name declared twice");
    EXPECT_DEATH((void)TwiceNamed::staticClass(), "method name declared twice");
}

TEST_F(EngineAsserts, TheHandlerCanBeReplaced) {
    static std::string heard;
    heard.clear();
    engine::AssertHandler previous = engine::setAssertHandler([](const char*, const char* message, const char*, int) { heard = message; });
    EXPECT_EQ(TwiceForTheHandler::staticClass().fields().size(), 1u);
    engine::setAssertHandler(previous);
    EXPECT_EQ(heard, "field name declared twice in one class");
    // An override of a base field is allowed: no assert, one entry.
    EXPECT_EQ(Redeclares::staticClass().fields().size(), 1u);
}

}  // namespace
