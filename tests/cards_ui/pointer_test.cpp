#include <gtest/gtest.h>

#include "combat/guard_state.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "ui_manager_fixture.h"

namespace cards_ui_test {

// Pickups and cells as the pointer routing reaches them: by named method.
class 测试拾取 : public engine::Component {
    ENGINE_COMPONENT(测试拾取, engine::Component)
public:
    static void describe(engine::ClassBuilder<测试拾取>& c) { c.method("事件_拾取", &测试拾取::事件_拾取); }
    int 拾取 = 0;
    void 事件_拾取() { ++拾取; }
};

class 测试格子 : public engine::Component {
    ENGINE_COMPONENT(测试格子, engine::Component)
public:
    static void describe(engine::ClassBuilder<测试格子>& c) {
        c.method("事件_触碰", &测试格子::事件_触碰);
        c.method("事件_点击", &测试格子::事件_点击);
    }
    int 触碰 = 0;
    int 点击 = 0;
    bool 使用卡牌 = true;  // the selected card may be used here
    void 事件_触碰() { ++触碰; }
    void 事件_点击() {
        ++点击;
        // Marks the tap as used. With 使用卡牌 false the click is still counted but the flag stays
        // clear, which leaves the tap to a bamboo on the same spot.
        if (使用卡牌) Manager_UI管理器::GetManager->状态_点击事件 = true;
    }
};

// The sword bamboo's behaviour: its skill timer full or not.
class 测试剑竹 : public engine::Component, public game::接口_防御状态 {
    ENGINE_COMPONENT(测试剑竹, engine::Component)
public:
    bool 充满 = true;
    bool 判断_技能充满() const override { return 充满; }
};

namespace {

using game::Data_单位主属性;

// The cell and the bamboo overlap on purpose. The cell spans y from -0.875 to 0.875 and the
// bamboo's tap volume from -0.4 to 0.8, so a tap at y 0.2 meets both while one at y -0.7 meets the
// cell alone. The sun lies apart, from x 2.6 to 3.4.
class PointerRouting : public UiManagerScene {
protected:
    void SetUp() override {
        UiManagerScene::SetUp();
        cell = volumeWith<测试格子>("格子", "地图格子", {0, 0}, {1.6f, 1.75f});
        bamboo = swordBamboo("剑竹", {0, 0.2f});
        sun = volumeWith<测试拾取>("阳光", "阳光", {3, 0}, {0.8f, 0.8f});
        frame();
    }
    template <class T>
    T* volumeWith(const std::string& name, const std::string& tag, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject* o = scene.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* v = o->addComponent<engine::BoxVolume>();
        v->size = size;
        v->isStatic = true;
        return o->addComponent<T>();
    }
    // A sword bamboo with its tap volume on a child.
    Data_单位主属性* swordBamboo(const std::string& name, engine::Vec2 at) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<Data_单位主属性>();
        r->属性_名字 = "剑竹";
        r->抗性_生命值_上限 = r->抗性_生命值 = 100;
        r->动画_当前动画 = "stand";
        o->addComponent<测试剑竹>();
        engine::GameObject* tap = scene.createObject("点击碰撞", &o->transform());
        // The tagged volume sits on the child while the record and the behaviour sit on the
        // parent, so a tap has to be traced from the volume up to its owner.
        tap->setTag("点击碰撞");
        tap->addComponent<engine::BoxVolume>()->size = {0.8f, 1.2f};
        return r;
    }
    // Press and release go into separate frames, so a cell under the pointer is touched twice by
    // one tap but clicked once.
    void tapAt(engine::Vec2 world) {
        const engine::Vec2 p = screenOf(world);
        frame({move(p), down(p)});
        frame({up(p)});
    }

    测试格子* cell = nullptr;
    Data_单位主属性* bamboo = nullptr;
    测试拾取* sun = nullptr;
};

TEST_F(PointerRouting, SunIsCollectedByHoveringAndCellsAreTouchedEveryFrameButTappedOnRelease) {
    frame({move(screenOf({3, 0}))});
    EXPECT_EQ(sun->拾取, 1);
    frame({move(screenOf({0, -0.7f}))});  // on the cell, below the bamboo
    frame();
    EXPECT_EQ(cell->触碰, 2);
    EXPECT_EQ(cell->点击, 0);
    frame({down(screenOf({0, -0.7f}))});
    frame({up(screenOf({0, -0.7f}))});
    // Two hovering frames, then the press frame and the release frame, make four touches; the
    // click comes from the release alone.
    EXPECT_EQ(cell->触碰, 4);
    EXPECT_EQ(cell->点击, 1);
}

TEST_F(PointerRouting, WhileTheMenuIsOpenTheBoardIgnoresThePointer) {
    ui->选项_菜单->事件_更改选中状态(true);
    frame({move(screenOf({3, 0}))});
    tapAt({0, -0.7f});
    EXPECT_EQ(sun->拾取, 0);
    EXPECT_EQ(cell->触碰, 0);
    EXPECT_EQ(cell->点击, 0);
}

TEST_F(PointerRouting, AReleaseOverAReadySwordBambooStartsItsSpecial) {
    cell->使用卡牌 = false;  // no card: the cell does not use the tap
    frame({move(screenOf({0, 0.2f}))});
    EXPECT_EQ(bamboo->动画_当前动画, "stand");  // hovering is not enough
    tapAt({0, 0.2f});
    EXPECT_EQ(bamboo->动画_当前动画, "spell");
}

TEST_F(PointerRouting, TheSpecialWaitsForAFullTimerAndIsNotRestartedOrTriggeredWithACardHeld) {
    cell->使用卡牌 = false;
    // Each case below spoils one condition of a ready bamboo: the timer, then a held card, then
    // the name, then the dying animation. The other conditions are put back first, so a failure
    // points at a single rule.
    bamboo->gameObject().getComponent<测试剑竹>()->充满 = false;
    tapAt({0, 0.2f});
    EXPECT_EQ(bamboo->动画_当前动画, "stand");
    bamboo->gameObject().getComponent<测试剑竹>()->充满 = true;
    engine::ClassRegistry::instance().add<测试卡牌>();
    ui->卡牌_选中卡牌 = scene.createObject("卡牌")->addComponent<测试卡牌>();
    tapAt({0, 0.2f});
    EXPECT_EQ(bamboo->动画_当前动画, "stand");
    bamboo->属性_名字 = "豌豆射手";
    ui->卡牌_选中卡牌 = nullptr;
    tapAt({0, 0.2f});
    EXPECT_EQ(bamboo->动画_当前动画, "stand");
    // A dying bamboo is not brought back by a tap.
    bamboo->属性_名字 = "剑竹";
    bamboo->动画_当前动画 = "death";
    tapAt({0, 0.2f});
    EXPECT_EQ(bamboo->动画_当前动画, "death");
}

TEST_F(PointerRouting, ATapThatACellUsedNeverTriggersTheSpecialAndTheNextClickVolumeOnlyClearsTheFlag) {
    tapAt({0, 0.2f});  // the cell uses the tap, then the bamboo's volume clears the flag
    EXPECT_EQ(cell->点击, 1);
    EXPECT_EQ(bamboo->动画_当前动画, "stand");
    EXPECT_FALSE(ui->状态_点击事件);

    // A cell with nothing on it leaves the flag set...
    volumeWith<测试格子>("空格子", "地图格子", {-4, 0}, {1.6f, 1.75f});
    // Placed far from both cells, so the tap on the empty cell cannot reach it and clear the flag
    // early.
    Data_单位主属性* other = swordBamboo("剑竹2", {4, 3});
    frame();
    tapAt({-4, 0});
    EXPECT_TRUE(ui->状态_点击事件);
    // ...which the next click volume under the pointer clears, doing nothing
    // else: a quick tap (press and release in one frame) is spent on it.
    const engine::Vec2 p = screenOf({4, 3});
    frame({move(p), down(p), up(p)});
    EXPECT_FALSE(ui->状态_点击事件);
    EXPECT_EQ(other->动画_当前动画, "stand");
    // The same tap again, now with the flag clear, starts the special; this shows that the earlier
    // one was lost to the flag and not to its speed.
    frame({down(p), up(p)});
    EXPECT_EQ(other->动画_当前动画, "spell");
}

TEST_F(PointerRouting, APointerOnAWidgetDoesNotReachTheBoard) {
    {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* canvas = scene.createObject("画布");
        canvas->addComponent<engine::Canvas>();
        auto* button = scene.createObject("按钮", &canvas->transform())->addComponent<engine::Image>();
        const engine::Vec2 p = screenOf({3, 0});
        // With anchors and pivot at zero the button's left edge lies at p, the sun's centre. A
        // point at x 2.7 is therefore left of the button but still inside the sun, which begins at
        // 2.6.
        button->anchorMin = button->anchorMax = button->pivot = {0, 0};
        button->anchoredPosition = p;
        button->size = {80, 80};
    }
    frame({move(screenOf({3, 0}))});
    EXPECT_EQ(sun->拾取, 0);
    frame({move(screenOf({2.7f, 0.3f}))});  // off the button, still on the sun
    EXPECT_EQ(sun->拾取, 1);
}

TEST_F(PointerRouting, NoPointerNoEffect) {
    steps(3);
    // The counters never go down, so a zero sum means that all three are zero.
    EXPECT_EQ(sun->拾取 + cell->触碰 + cell->点击, 0);
}

class SkySun : public UiManagerScene {
protected:
    void SetUp() override {
        UiManagerScene::SetUp();
        // A short period, so that a drop falls within a few hundred frames.
        ui->天降阳光_时间上限 = 2;
    }
};

// The sky sun's record as the manager fills it, by field name.
class 测试阳光 : public engine::Component {
    ENGINE_COMPONENT(测试阳光, engine::Component)
public:
    static void describe(engine::ClassBuilder<测试阳光>& c) {
        c.field("属性_阳光类型", &测试阳光::属性_阳光类型);
        c.field("速度_Y速度", &测试阳光::速度_Y速度);
    }
    // Both fields start at 0, so the 1 and -1.5 expected later must have been written by the
    // manager.
    int 属性_阳光类型 = 0;
    float 速度_Y速度 = 0;
};

TEST_F(SkySun, WithoutASunTemplateTheTimerRunsAndDropsNothing) {
    const size_t objects = scene.objects().size();
    float highest = 0;
    int resets = 0;
    for (int i = 0; i < 130; ++i) {
        const float before = ui->天降阳光_时间;
        frame();
        // The timer only falls when it starts over, so each drop in its value counts as one
        // finished period.
        if (ui->天降阳光_时间 < before) ++resets;
        highest = std::max(highest, ui->天降阳光_时间);
    }
    EXPECT_EQ(resets, 1);
    EXPECT_NEAR(highest, 2, 0.02f);
    EXPECT_EQ(scene.objects().size(), objects);
}

TEST_F(SkySun, TheTimerFollowsTheGameSpeedAndDropsAFallingSunAboveTheView) {
    engine::ClassRegistry::instance().add<测试阳光>();
    addTemplate(R"({"name": "阳光", "tag": "阳光", "components": [{"class": "测试阳光"}]})");
    ui->物体_阳光 = {"阳光", index.find<engine::Template>("阳光")};
    game->游戏属性_游戏速度 = 0;
    // At speed 0 the timer must not move at all, however many frames pass.
    steps(200);
    EXPECT_FLOAT_EQ(ui->天降阳光_时间, 0);
    game->游戏属性_游戏速度 = 2;
    // About half the 130 frames of the test above, as the speed is doubled: enough to pass the
    // limit of 2 once, hence exactly one sun.
    steps(62);
    std::vector<测试阳光*> suns;
    for (auto& o : scene.objects())
        if (auto* s = o->getComponent<测试阳光>()) suns.push_back(s);
    ASSERT_EQ(suns.size(), 1u);
    const engine::Transform& t = suns[0]->transform();
    EXPECT_FLOAT_EQ(t.position().y, 11);
    // The x position is checked as a range, whereas height, depth, kind and speed must match
    // exactly.
    EXPECT_GE(t.position().x, -10);
    EXPECT_LE(t.position().x, 7.5f);
    EXPECT_FLOAT_EQ(t.localZ(), -0.01f);
    EXPECT_EQ(suns[0]->属性_阳光类型, 1);
    EXPECT_FLOAT_EQ(suns[0]->速度_Y速度, -1.5f);
}

TEST_F(SkySun, NoSkySunFallsOnceTheBattleIsLostOrWon) {
    engine::ClassRegistry::instance().add<测试阳光>();
    addTemplate(R"({"name": "阳光", "tag": "阳光", "components": [{"class": "测试阳光"}]})");
    ui->物体_阳光 = {"阳光", index.find<engine::Template>("阳光")};
    game->游戏属性_游戏速度 = 1;
    // Goes through the two flags by address. Both are cleared before one is set, so defeat and
    // victory are each shown to stop the suns on their own.
    for (bool* ended : {&ui->状态_失败, &ui->状态_胜利}) {
        ui->状态_失败 = ui->状态_胜利 = false;
        *ended = true;
        steps(400);  // three periods
        for (auto& o : scene.objects()) EXPECT_FALSE(o->getComponent<测试阳光>()) << (ended == &ui->状态_失败 ? "lost" : "won");
    }
}

}  // namespace
}  // namespace cards_ui_test
