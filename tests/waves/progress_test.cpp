/*
 * Tests the wave progress display against a running spawner, and the sound a panel makes when it
 * appears. The fixture wires bar, fill, label, banners and clips to the progress component; the
 * tests then advance the scene until the spawner reaches a state, and run one more frame before
 * reading the widgets. Sounds are checked by counting the tagged objects that carry them.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "spawner_fixture.h"
#include "waves/panel_sound.h"
#include "waves/wave_progress_bar.h"

namespace waves_test {
namespace {

using game::Data_UI_波数进度;

class WaveProgress : public SpawnerScene {
protected:
    void SetUp() override {
        SpawnerScene::SetUp();
        // Held to the end of SetUp, so the component has its references before it wakes.
        engine::Scene::ConstructionScope scope(scene);
        bar = scene.createObject("进度条");
        fill = scene.createObject("填充", &bar->transform())->addComponent<engine::Image>();
        label = scene.createObject("文字", &bar->transform())->addComponent<engine::Text>();
        huge = scene.createObject("一大波横幅");
        last = scene.createObject("最后一波横幅");
        progress = scene.createObject("波数进度")->addComponent<Data_UI_波数进度>();
        progress->刷怪器 = spawner;
        progress->UI_进度条 = bar;
        progress->UI_进度填充 = fill;
        progress->UI_波数文字 = label;
        progress->UI_一大波横幅 = huge;
        progress->UI_最后一波横幅 = last;
        progress->音效_波数开始 = {{"号角", &horn}};
        progress->音效_最后一波 = {{"最后", &finalHorn}};
    }
    // Clips are matched by address, so the two horns are told apart whatever their names.
    int playing(const engine::AudioClip& clip) const {
        int n = 0;
        for (engine::GameObject* o : scene.findAllWithTag("音效"))
            if (auto* s = o->getComponent<engine::AudioSource>(); s && s->clip.get() == &clip) ++n;
        return n;
    }

    engine::AudioClip horn{"号角", {engine::ToneRecipe{}}, 1};
    engine::AudioClip finalHorn{"最后", {engine::ToneRecipe{}}, 1};
    engine::GameObject* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* huge = nullptr;
    engine::GameObject* last = nullptr;
    Data_UI_波数进度* progress = nullptr;
};

TEST_F(WaveProgress, FillsAsEnemiesComeOutAndAnnouncesHugeAndFinalWaves) {
    settings.setInt("EnemyNum", 3);
    points({{10, 0}, {10, 2}});
    // The first list is the number of enemies in each wave: 1, 4 and 1.
    kind(1, "甲", {1, 4, 1}, {1, 1, 1});
    spawner->波数_每波时间 = {2, 2};
    spawner->时间点_一大波攻势 = {false, true, true};  // the last wave's banner says "final" instead
    frame();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(huge->activeSelf());
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(label->text, "第 0/3 波");

    until([&] { return spawner->波数 == 1; });
    frame();
    EXPECT_EQ(playing(horn), 1);
    EXPECT_FALSE(huge->activeSelf());
    until([&] { return spawned().size() == 1; });
    frame();
    // The first wave's only enemy is out: (0 + 1/1) / 3.
    EXPECT_NEAR(fill->fillAmount, 1.0f / 3, 1e-5f);

    killAll();
    until([&] { return spawner->波数 == 2; });
    frame();
    EXPECT_TRUE(huge->activeSelf());
    EXPECT_EQ(label->text, "第 2/3 波");
    until([&] { return spawned().size() == 2; });
    frame();
    // One full wave plus half of the second: 1.5 / 3 = 0.5.
    EXPECT_NEAR(fill->fillAmount, (1 + 2.0f / 4) / 3, 1e-5f);  // two of its four are out
    steps(4 * 60);                                             // the banner goes after its time
    EXPECT_FALSE(huge->activeSelf());

    killAll();
    until([&] { return spawner->波数 == 3; });
    frame();
    EXPECT_TRUE(last->activeSelf());
    // The third wave is flagged as huge too, but the final banner takes its place.
    EXPECT_FALSE(huge->activeSelf());
    EXPECT_EQ(playing(finalHorn), 1);
    until([&] { return spawned().size() == 1; });
    frame();
    // The bar is full once the last enemy is out, not when it dies: (2 + 1/1) / 3 = 1.
    EXPECT_EQ(fill->fillAmount, 1);
}

TEST_F(WaveProgress, HiddenWithoutWavesAndInEnglishWhenChosen) {
    points({{10, 0}});
    frame();  // "EnemyNum" absent: no waves, nothing to show
    EXPECT_FALSE(bar->activeSelf());
    settings.setInt("EnemyNum", 2);
    settings.setInt("设置_英语", 1);
    // The spawner already ran a frame without waves, so it is started again by hand to take up the
    // new count.
    spawner->start();
    frame();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(label->text, "Wave 0/2");
    // The progress component outlives its spawner and must cope with the reference going empty.
    scene.destroy(&spawner->gameObject());  // the sandbox's spawner removes itself
    frame();
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(SpawnerScene, APanelSoundPlaysEachTimeItsPanelComesIntoView) {
    engine::AudioClip fanfare{"胜利", {engine::ToneRecipe{}}, 1};
    game::Data_UI_面板音效* sound = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        // Added while the panel is still hidden, so the frame below must stay silent.
        sound = winPanel->addComponent<game::Data_UI_面板音效>();
        sound->音效_显示 = {{"胜利", &fanfare}};
    }
    frame();
    EXPECT_TRUE(scene.findAllWithTag("音效").empty());
    winPanel->setActive(true);
    // No frame runs in between: the sound starts within setActive itself.
    EXPECT_EQ(scene.findAllWithTag("音效").size(), 1u);
    winPanel->setActive(true);  // already shown: no second fanfare
    EXPECT_EQ(scene.findAllWithTag("音效").size(), 1u);
    winPanel->setActive(false);
    winPanel->setActive(true);
    // The count adds up, as the first sound's object is still in the scene: 1 + 1 = 2.
    EXPECT_EQ(scene.findAllWithTag("音效").size(), 2u);
}

}  // namespace
}  // namespace waves_test
