#include "platform/ui/toggle.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle_group.h"
#include "tests/ui/ui_fixture.h"

using engine::Toggle;
using engine::ToggleGroup;

namespace {

class Toggles : public test::UiTest {
protected:
    ToggleGroup* group = nullptr;
    test::Recorder* recorder = canvasObject->addComponent<test::Recorder>();

    // A toggle at column i; each change logs its name, then its new state.
    Toggle* toggle(const std::string& name, int i, bool on) {
        auto* img = make<engine::Image>(name, nullptr, [&](engine::Widget& w) { place(w, 100.0f * static_cast<float>(i), 0, 80, 80); });
        auto* mark = make<engine::Image>(name + "勾", &img->gameObject());
        engine::Scene::ConstructionScope scope(scene);
        auto* t = img->gameObject().addComponent<Toggle>();
        t->isOn = on;
        t->group = engine::Ref<ToggleGroup>(group);
        t->checkmark = engine::ObjectRef(&mark->gameObject());
        engine::EventBinding named, value;
        named.target = value.target = engine::ObjectRef(canvasObject);
        named.method = engine::MethodId("onText");
        named.arg = engine::MethodArg(name);
        named.hasArg = true;
        value.method = engine::MethodId("onBool");
        t->onValueChanged = {named, value};
        return t;
    }
    const std::vector<std::string>& log() const { return recorder->got; }
};

TEST_F(Toggles, AClickFlipsAndReportsTheNewState) {
    Toggle* t = toggle("显示生命值", 0, true);
    EXPECT_TRUE(t->checkmark->activeSelf());
    tap(40, 40);
    EXPECT_FALSE(t->isOn);
    EXPECT_FALSE(t->checkmark->activeSelf());
    tap(40, 40);
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(log(), (std::vector<std::string>{"text:显示生命值", "bool:false", "text:显示生命值", "bool:true"}));

    // Setting the same state raises nothing; setting silently raises nothing.
    t->setIsOn(true);
    t->setIsOn(false, false);
    EXPECT_EQ(log().size(), 4u);
    EXPECT_FALSE(t->checkmark->activeSelf());
}

TEST_F(Toggles, InAGroupOneOnSwitchesTheOthersOffFirst) {
    group = canvasObject->addComponent<ToggleGroup>();
    Toggle* zh = toggle("中文", 0, true);
    Toggle* en = toggle("English", 1, false);
    Toggle* other = toggle("其他", 2, false);

    tap(140, 40);  // English on
    EXPECT_TRUE(en->isOn);
    EXPECT_FALSE(zh->isOn);
    EXPECT_FALSE(other->isOn);
    EXPECT_FALSE(zh->checkmark->activeSelf());
    // The one going off reports before the one coming on, so a handler that
    // stores the choice ends with the new one.
    EXPECT_EQ(log(), (std::vector<std::string>{"text:中文", "bool:false", "text:English", "bool:true"}));
}

TEST_F(Toggles, TheLastOneOnStaysOnUnlessTheGroupAllowsAllOff) {
    group = canvasObject->addComponent<ToggleGroup>();
    Toggle* a = toggle("阵营1", 0, true);
    Toggle* b = toggle("阵营2", 1, false);

    tap(40, 40);  // the only one on: refused
    EXPECT_TRUE(a->isOn);
    EXPECT_FALSE(a->setIsOn(false));
    EXPECT_TRUE(log().empty());

    group->allowSwitchOff = true;
    tap(40, 40);
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(b->isOn);
    EXPECT_EQ(group->firstOn(), nullptr);

    // A destroyed member no longer counts and is skipped.
    group->allowSwitchOff = false;
    b->setIsOn(true);
    scene.destroy(&a->gameObject());
    EXPECT_FALSE(b->setIsOn(false));
    EXPECT_EQ(group->members().size(), 1u);
}

}  // namespace
