/*
 * Sends messages by name to game objects and checks which component methods run and with what
 * argument. Components declare their callable names in describe; sendMessage runs the matching
 * ones before it returns and reports how many accepted the message. Receiver stores what it gets
 * so that argument conversion can be checked, while the probes and the ping methods write to
 * calls() so that order can be checked.
 */
#include <gtest/gtest.h>

#include "tests/core/probe.h"

using engine::GameObject;
using engine::MethodArg;
using engine::Scene;
using test::calls;

namespace {

// Both members enter the sum in Receiver::hit, so a correct total shows that the whole struct
// arrived: 2.5 * 2 = 5.
struct Hit {
    float amount;
    int kind;
};

class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver, engine::Component)
public:
    // These strings are what sendMessage matches; the C++ method names play no part in it.
    static void describe(engine::ClassBuilder<Receiver>& c) {
        c.method("hit", &Receiver::hit);
        c.method("ping", &Receiver::ping);
        c.method("setName", &Receiver::setName);
        c.method("toggle", &Receiver::toggle);
        c.method("scale", &Receiver::scale);
    }
    float taken = 0;
    std::string name;
    bool on = false;
    float factor = 0;
    // Makes ping destroy its own object while the message is still being delivered.
    bool destroyOnPing = false;
    void hit(const Hit& h) { taken += h.amount * static_cast<float>(h.kind); }
    void ping() {
        calls().push_back("r.ping");
        if (destroyOnPing) scene().destroy(&gameObject());
    }
    void setName(std::string n) { name = std::move(n); }
    void toggle(bool b) { on = b; }
    void scale(float f) { factor = f; }
};

// A derived class inherits the base's methods and can override one.
class LoudReceiver : public Receiver {
    ENGINE_COMPONENT(LoudReceiver, Receiver)
public:
    // Receiver::ping is not virtual. The override works because the same name is declared again
    // for the derived class, and the other names are inherited.
    static void describe(engine::ClassBuilder<LoudReceiver>& c) { c.method("ping", &LoudReceiver::loudPing); }
    void loudPing() { calls().push_back("loud.ping"); }
};

class Messages : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    Scene scene{"test", 1};
};
}  // namespace

TEST_F(Messages, DeliveredSynchronouslyInComponentOrderToEveryComponentWithTheName) {
    GameObject* o = scene.createObject("o");
    test::addProbe(o, "a");
    o->addComponent<Receiver>();
    test::addProbe(o, "b");
    // Drops the awake entries written while the probes were added.
    calls().clear();
    EXPECT_EQ(o->sendMessage("ping"), 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.ping", "r.ping", "b.ping"}));
    EXPECT_EQ(o->sendMessage("nobody-has-this"), 0);
}

// A refused argument is not an error: the handler does not run, the count is 0 and the sum stays
// at 5.
TEST_F(Messages, StructArgumentReachesTheHandlerAndWrongTypesAreRefused) {
    GameObject* o = scene.createObject("o");
    auto* r = o->addComponent<Receiver>();
    Hit h{2.5f, 2};
    EXPECT_EQ(o->sendMessage("hit", MethodArg::of(h)), 1);
    EXPECT_FLOAT_EQ(r->taken, 5);
    EXPECT_EQ(o->sendMessage("hit", MethodArg(3)), 0);  // not a Hit
    EXPECT_FLOAT_EQ(r->taken, 5);
}

TEST_F(Messages, ScalarArgumentsConvertLikeWidgetBindingsNeed) {
    GameObject* o = scene.createObject("o");
    auto* r = o->addComponent<Receiver>();
    struct Case {
        const char* method;
        MethodArg arg;
        bool accepted;
    };
    // All cases go to the same receiver in this order, so the values checked at the end are those
    // of the last accepted call for each method.
    Case cases[] = {
        {"setName", MethodArg("战斗"), true}, {"toggle", MethodArg(1), true}, {"toggle", MethodArg("maybe"), false},
        {"scale", MethodArg("0.5"), true},    {"scale", MethodArg("abc"), false}, {"scale", MethodArg(true), true},
    };
    for (auto& c : cases) EXPECT_EQ(o->sendMessage(c.method, c.arg), c.accepted ? 1 : 0) << c.method;
    EXPECT_EQ(r->name, "战斗");
    EXPECT_TRUE(r->on);
    EXPECT_FLOAT_EQ(r->factor, 1);  // "abc" left the 0.5 alone, then true became 1
}

TEST_F(Messages, StopsWhenAReceiverDestroysTheObject) {
    GameObject* o = scene.createObject("o");
    o->addComponent<Receiver>()->destroyOnPing = true;
    test::addProbe(o, "after");
    calls().clear();
    // Only the receiver is counted. Its handler destroyed the object, so the probe added after it
    // is not reached.
    EXPECT_EQ(o->sendMessage("ping"), 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"r.ping"}));
}

TEST_F(Messages, DerivedClassesInheritAndOverrideNamedMethodsAndFields) {
    GameObject* o = scene.createObject("o");
    auto* r = o->addComponent<LoudReceiver>();
    o->sendMessage("ping");
    o->sendMessage("setName", MethodArg("x"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"loud.ping"}));
    EXPECT_EQ(r->name, "x");
    EXPECT_TRUE(LoudReceiver::staticClass().isA(Receiver::staticClass()));
    EXPECT_EQ(o->getComponent<Receiver>(), r);
}

// Fields come back in the order describe lists them. A number can be written through the table,
// but NaN is refused and the 7 stays; the text field reports that it is not numeric.
TEST(FieldTable, ListsFieldsInDeclaredOrderAndEditsNumbers) {
    const auto& fields = test::Probe::staticClass().fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, "label");
    EXPECT_EQ(fields[1].name, "value");
    Scene scene("t", 1);
    auto* p = test::addProbe(scene.createObject("o"), "p");
    EXPECT_TRUE(fields[1].access->setNumber(*p, 7));
    EXPECT_EQ(p->value, 7);
    EXPECT_FALSE(fields[1].access->setNumber(*p, std::nan("")));
    EXPECT_EQ(p->value, 7);
    EXPECT_FALSE(fields[0].access->isNumeric());
}
