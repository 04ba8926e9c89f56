/*
 * Drives the UI manager's settings toggles, volume sliders and paired sandbox toggles through
 * their bound change events, then checks the settings store, the music volume and the partner
 * toggles. The fixtures build their widgets on top of the headless battle scene and hand them to
 * the manager in SetUp, before a frame has run. The first frame() lets the manager initialise and
 * load stored values into the widgets, so a test must store values before that call and change
 * widgets after it.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "ui_manager_fixture.h"

namespace cards_ui_test {
namespace {

class SettingsWidgets : public UiManagerScene {
protected:
    void SetUp() override {
        UiManagerScene::SetUp();
        engine::Scene::ConstructionScope scope(scene);
        // The widgets start at off and 0.2, the opposite of the fresh-install result of on and 1,
        // so a test can tell a restored default from a widget that was not touched.
        ui->UI_选项框_显示生命值 = toggle("显示生命值", false);
        ui->UI_选项框_显示伤害 = toggle("显示伤害", false);
        ui->UI_选项框_显示种植 = toggle("显示种植", false);
        ui->UI_选项框_显示效果 = toggle("显示效果", false);
        ui->UI_滑动条_音效 = slider("音效", 0.2f);
        ui->UI_滑动条_音乐 = slider("音乐", 0.2f);
        engine::AudioSystem::setCurrent(&audio);
    }
    void TearDown() override {
        // The audio system is a member of the fixture, so the global pointer to it is cleared
        // before the fixture is destroyed.
        engine::AudioSystem::setCurrent(nullptr);
        UiManagerScene::TearDown();
    }
    engine::AudioSystem audio;
};

TEST_F(SettingsWidgets, AFreshInstallShowsEverythingOnAndFullVolumeWithoutWritingIt) {
    frame();
    EXPECT_TRUE(ui->属性_初始化UI);
    EXPECT_TRUE(ui->UI_选项框_显示生命值->isOn);
    EXPECT_TRUE(ui->UI_选项框_显示伤害->isOn);
    EXPECT_TRUE(ui->UI_选项框_显示种植->isOn);
    EXPECT_TRUE(ui->UI_选项框_显示效果->isOn);
    EXPECT_FLOAT_EQ(ui->UI_滑动条_音效->value, 1);
    EXPECT_FLOAT_EQ(ui->UI_滑动条_音乐->value, 1);
    EXPECT_FALSE(settings.dirty());  // restoring raised the change events, which saved nothing
    EXPECT_FALSE(settings.hasKey("设置_显示伤害"));
}

TEST_F(SettingsWidgets, StoredValuesAreRestoredAndTheMusicVolumeApplied) {
    settings.setInt("设置_显示伤害", 0);
    settings.setInt("设置_显示效果", 1);
    settings.setFloat("设置_音效", 0.3f);
    settings.setFloat("设置_音乐", 0.6f);
    frame();
    EXPECT_FALSE(ui->UI_选项框_显示伤害->isOn);
    EXPECT_TRUE(ui->UI_选项框_显示效果->isOn);
    EXPECT_FLOAT_EQ(ui->UI_滑动条_音效->value, 0.3f);
    EXPECT_FLOAT_EQ(ui->UI_滑动条_音乐->value, 0.6f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.6f);
    EXPECT_FALSE(settings.hasKey("设置_显示生命值"));
}

TEST_F(SettingsWidgets, EveryChangeIsStoredAtOnce) {
    frame();
    ui->UI_选项框_显示伤害->setIsOn(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(settings.getInt("设置_显示伤害", -1), 0);
    // This toggle was not touched, yet its key now exists: one change stores the state of the
    // other widgets too.
    EXPECT_EQ(settings.getInt("设置_显示生命值", -1), 1);
    ui->UI_选项框_显示伤害->setIsOn(true);
    EXPECT_EQ(settings.getInt("设置_显示伤害", -1), 1);
    ui->UI_滑动条_音效->setValue(0.25f);
    EXPECT_FLOAT_EQ(settings.getFloat("设置_音效", -1), 0.25f);
    ui->UI_滑动条_音乐->setValue(0.4f);
    EXPECT_FLOAT_EQ(settings.getFloat("设置_音乐", -1), 0.4f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
}

TEST_F(SettingsWidgets, MissingWidgetsAreSkipped) {
    // Cleared before the first frame, so both the restoring and the later saving meet the null
    // widgets.
    ui->UI_选项框_显示种植 = nullptr;
    ui->UI_滑动条_音乐 = nullptr;
    frame();
    ui->UI_选项框_显示生命值->setIsOn(false);
    EXPECT_EQ(settings.getInt("设置_显示生命值", -1), 0);
    EXPECT_FALSE(settings.hasKey("设置_显示种植"));
    EXPECT_FALSE(settings.hasKey("设置_音乐"));
}

class SandboxPairs : public UiManagerScene {
protected:
    void SetUp() override {
        UiManagerScene::SetUp();
        engine::Scene::ConstructionScope scope(scene);
        ui->沙盒_沙盒模式 = true;
        ui->沙盒_选项框_阵营1 = sandboxToggle("阵营1", true);
        ui->沙盒_选项框_阵营2 = sandboxToggle("阵营2", false);
        ui->沙盒_选项框_方向右 = sandboxToggle("方向右", true);
        ui->沙盒_选项框_方向左 = sandboxToggle("方向左", false);
    }
    // Each passes itself, as the scene binds it.
    engine::Toggle* sandboxToggle(const std::string& name, bool on) {
        auto* t = scene.createObject(name)->addComponent<engine::Toggle>();
        // Written before the binding is attached, so setting the initial state does not call the
        // manager.
        t->isOn = on;
        engine::EventBinding b = bindingTo("更新_UI_选项框_沙盒");
        b.argIsObject = true;
        b.argObject = &t->gameObject();
        t->onValueChanged.push_back(b);
        return t;
    }
};

TEST_F(SandboxPairs, ExactlyOneOfEachPairIsOn) {
    frame();
    engine::Toggle* camp1 = ui->沙盒_选项框_阵营1.get();
    engine::Toggle* camp2 = ui->沙盒_选项框_阵营2.get();
    camp2->setIsOn(true);
    EXPECT_FALSE(camp1->isOn);
    EXPECT_TRUE(camp2->isOn);
    camp2->setIsOn(false);  // its partner is off too: it comes back on
    EXPECT_TRUE(camp2->isOn);
    EXPECT_FALSE(camp1->isOn);
    camp1->setIsOn(true);
    EXPECT_FALSE(camp2->isOn);

    engine::Toggle* right = ui->沙盒_选项框_方向右.get();
    engine::Toggle* left = ui->沙盒_选项框_方向左.get();
    left->setIsOn(true);
    EXPECT_FALSE(right->isOn);
    right->setIsOn(true);
    EXPECT_FALSE(left->isOn);
    EXPECT_TRUE(camp1->isOn);  // the pairs are independent
}

TEST_F(SandboxPairs, BeforeInitialisationTheRuleWaits) {
    // No frame() has run, so the manager is not initialised and both halves of the pair may be on.
    ui->沙盒_选项框_阵营2->setIsOn(true);
    EXPECT_TRUE(ui->沙盒_选项框_阵营1->isOn);
}

}  // namespace
}  // namespace cards_ui_test
