/*
 * Runs the battle screen: it drops sky sun, turns the pointer into messages for what lies under
 * it, and sets the game speed from the option boxes. Each update does these in that order, then
 * refreshes the counters and applies defeat last, so that its speed of 0 stands. Other classes
 * share state with it through the static GetManager: map cells read the held card, the column scan
 * reads a passive flag, and the defeat boundary sets 状态_失败. Settings are restored into the widgets
 * at start, and saving them is blocked until that is done.
 */
#include "cards_ui/battle_ui_manager.h"

#include <string>
#include <string_view>

#include "cards_ui/card_link.h"
#include "cards_ui/counter_feedback.h"
#include "cards_ui/option_box.h"
#include "cards_ui/pointer_over_ui.h"
#include "combat/game_manager.h"
#include "combat/guard_state.h"
#include "combat/unit_record.h"
#include "platform/audio/audio_system.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/input/pointer.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/toggle.h"

namespace game {

namespace {

// These must equal the names the receivers register; Data_地图格子 registers the last two.
const engine::MethodId k拾取("事件_拾取");
const engine::MethodId k触碰("事件_触碰");
const engine::MethodId k点击("事件_点击");

// Sets a numeric field of the first component of obj that has it. The pickup
// classes are reached through their field table, so this manager does not
// depend on them.
void 设置数值字段(engine::GameObject& obj, std::string_view 字段, double 值) {
    // Stops at the first component that has the field; an object without it is left unchanged and
    // nothing is reported.
    for (const auto& c : obj.components())
        if (const engine::FieldInfo* f = c->classInfo().findField(字段)) {
            f->access->setNumber(*c, 值);
            return;
        }
}

void 显示整数(const engine::Ref<engine::Text>& 文字, int 值) {
    if (engine::Text* t = 文字.get()) t->setText(std::to_string(值));
}

void 恢复开关(const engine::Ref<engine::Toggle>& 开关, const char* 键) {
    // A missing key counts as on, and a stored value other than 1 counts as off.
    if (engine::Toggle* t = 开关.get()) t->setIsOn(engine::settings().getInt(键, 1) == 1);
}

void 保存开关(const engine::Ref<engine::Toggle>& 开关, const char* 键) {
    if (const engine::Toggle* t = 开关.get()) engine::settings().setInt(键, t->isOn ? 1 : 0);
}

}  // namespace

void Manager_UI管理器::describe(engine::ClassBuilder<Manager_UI管理器>& c) {
    using M = Manager_UI管理器;
    c.field("选项_暂停", &M::选项_暂停);
    c.field("选项_加速", &M::选项_加速);
    c.field("选项_菜单", &M::选项_菜单);
    c.field("UI_阳光显示", &M::UI_阳光显示);
    c.field("UI_叶绿素显示", &M::UI_叶绿素显示);
    c.field("UI_选择卡牌框", &M::UI_选择卡牌框);
    c.field("UI_携带卡牌框", &M::UI_携带卡牌框);
    c.field("UI_选卡界面", &M::UI_选卡界面);
    c.field("UI_卡牌介绍", &M::UI_卡牌介绍);
    c.field("UI_菜单栏", &M::UI_菜单栏);
    c.field("UI_失败界面", &M::UI_失败界面);
    c.field("UI_选项框_显示生命值", &M::UI_选项框_显示生命值);
    c.field("UI_选项框_显示伤害", &M::UI_选项框_显示伤害);
    c.field("UI_选项框_显示种植", &M::UI_选项框_显示种植);
    c.field("UI_选项框_显示效果", &M::UI_选项框_显示效果);
    c.field("UI_滑动条_音效", &M::UI_滑动条_音效);
    c.field("UI_滑动条_音乐", &M::UI_滑动条_音乐);
    c.field("卡牌介绍_图像", &M::卡牌介绍_图像);
    c.field("卡牌介绍_名字", &M::卡牌介绍_名字);
    c.field("卡牌介绍_生命值", &M::卡牌介绍_生命值);
    c.field("卡牌介绍_攻击力", &M::卡牌介绍_攻击力);
    c.field("卡牌介绍_破甲", &M::卡牌介绍_破甲);
    c.field("卡牌介绍_护甲", &M::卡牌介绍_护甲);
    c.field("卡牌介绍_冷却", &M::卡牌介绍_冷却);
    c.field("卡牌介绍_攻速", &M::卡牌介绍_攻速);
    c.field("卡牌介绍_种族", &M::卡牌介绍_种族);
    c.field("卡牌介绍_伤害", &M::卡牌介绍_伤害);
    c.field("卡牌介绍_简介", &M::卡牌介绍_简介);
    c.field("卡牌筛选_UI", &M::卡牌筛选_UI);
    c.field("卡牌筛选_当前类型", &M::卡牌筛选_当前类型);
    c.field("属性_阳光", &M::属性_阳光);
    c.field("属性_叶绿素", &M::属性_叶绿素);
    c.field("属性_初始化UI", &M::属性_初始化UI);
    c.field("状态_开始战斗", &M::状态_开始战斗);
    c.field("状态_点击事件", &M::状态_点击事件);
    c.field("状态_失败", &M::状态_失败);
    c.field("状态_胜利", &M::状态_胜利);
    c.field("天降阳光_时间", &M::天降阳光_时间);
    c.field("天降阳光_时间上限", &M::天降阳光_时间上限);
    c.field("图标_种植", &M::图标_种植);
    c.field("图标_铲除", &M::图标_铲除);
    c.field("音效_种植", &M::音效_种植);
    c.field("音效_铲除", &M::音效_铲除);
    c.field("物体_阳光", &M::物体_阳光);
    c.field("卡牌_选中卡牌", &M::卡牌_选中卡牌);
    c.field("卡牌_上一张使用卡牌", &M::卡牌_上一张使用卡牌);
    c.field("沙盒_沙盒模式", &M::沙盒_沙盒模式);
    c.field("沙盒_选项框_阵营1", &M::沙盒_选项框_阵营1);
    c.field("沙盒_选项框_阵营2", &M::沙盒_选项框_阵营2);
    c.field("沙盒_选项框_方向右", &M::沙盒_选项框_方向右);
    c.field("沙盒_选项框_方向左", &M::沙盒_选项框_方向左);
    c.field("沙盒_输入框_生命值", &M::沙盒_输入框_生命值);
    c.field("沙盒_输入框_防御", &M::沙盒_输入框_防御);
    c.field("沙盒_输入框_防具生命值", &M::沙盒_输入框_防具生命值);
    c.field("沙盒_输入框_防具防御", &M::沙盒_输入框_防具防御);
    c.field("沙盒_输入框_攻击力", &M::沙盒_输入框_攻击力);
    c.field("沙盒_输入框_经验值", &M::沙盒_输入框_经验值);
    c.field("被动技能_绿化带", &M::被动技能_绿化带);
    c.field("被动技能_晋升", &M::被动技能_晋升);

    c.method("更新_UI_选项框", &M::更新_UI_选项框);
    c.method("更新_UI_选项框_沙盒", &M::更新_UI_选项框_沙盒);
    c.method("事件_重新开始", &M::事件_重新开始);
    c.method("事件_下一关", &M::事件_下一关);
    c.method("事件_场景切换", &M::事件_场景切换);
    c.method("事件_返回主菜单", &M::事件_返回主菜单);
    c.method("事件_开启对话框", &M::事件_开启对话框);
    c.method("事件_关闭对话框", &M::事件_关闭对话框);
    c.method("事件_开始战斗", &M::事件_开始战斗);
}

void Manager_UI管理器::awake() {
    // If two managers exist, the last one to awake is the one everybody finds.
    GetManager = this;
}

void Manager_UI管理器::start() {
    初始化_UI();
}

void Manager_UI管理器::初始化_UI() {
    恢复开关(UI_选项框_显示生命值, "设置_显示生命值");
    恢复开关(UI_选项框_显示伤害, "设置_显示伤害");
    恢复开关(UI_选项框_显示种植, "设置_显示种植");
    恢复开关(UI_选项框_显示效果, "设置_显示效果");
    if (engine::Slider* s = UI_滑动条_音效.get()) s->setValue(engine::settings().getFloat("设置_音效", 1));
    if (engine::Slider* s = UI_滑动条_音乐.get()) s->setValue(engine::settings().getFloat("设置_音乐", 1));
    // The music volume is applied to the background track, which the
    // settings table itself leaves to the game.
    engine::AudioSystem::current().setMusicVolume(engine::settings().getFloat("设置_音乐", 1));
    // Set last: 更新_UI_选项框 returns while this is false, so a change reported during the restore
    // cannot save widgets that do not hold their stored values yet.
    属性_初始化UI = true;
}

void Manager_UI管理器::update() {
    更新_天降阳光();
    更新_玩家操作();
    更新_选项();
    // The counters show what has arrived; what is still flying shows on arrival.
    const Data_UI_计数器反馈* 阳光反馈 = Data_UI_计数器反馈::of(UI_阳光显示.get());
    const Data_UI_计数器反馈* 叶绿素反馈 = Data_UI_计数器反馈::of(UI_叶绿素显示.get());
    // With 150 sun owned and 25 still in flight the counter shows 125; without a feedback
    // component it shows the full amount.
    显示整数(UI_阳光显示, 属性_阳光 - (阳光反馈 ? 阳光反馈->判断_在途() : 0));
    显示整数(UI_叶绿素显示, 属性_叶绿素 - (叶绿素反馈 ? 叶绿素反馈->判断_在途() : 0));
    // Counts code points, not bytes, since a common Chinese character takes three bytes in UTF-8.
    // A text of 199 gets size 22, one of 200 gets 18.
    if (engine::Text* 简介 = 卡牌介绍_简介.get()) 简介->setFontSize(engine::codePointCount(简介->text) < 200 ? 22.0f : 18.0f);
    // Must come after 更新_选项, which during a battle writes the speed anew every frame and would
    // undo the 0.
    if (状态_失败)
        if (Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get()) 游戏->游戏属性_游戏速度 = 0;
}

void Manager_UI管理器::更新_天降阳光() {
    // Once the battle is won or lost nobody can collect sky sun any more.
    if (状态_失败 || 状态_胜利) return;
    // The update that brings the timer to its limit only adds; the drop comes on a later one.
    // Resetting before the template check makes a scene without a template wait a full period
    // again instead of landing here every frame.
    if (天降阳光_时间 >= 天降阳光_时间上限) {
        天降阳光_时间 = 0;
        // A scene without a sun template (the sandbox) drops nothing.
        const engine::Template* 模板 = 物体_阳光.get();
        if (!模板) return;
        const float x = scene().random().range(-10.0f, 7.5f);
        engine::GameObject* 阳光 = engine::instantiate(*模板, {x, 11});
        if (!阳光) return;
        阳光->transform().setLocalZ(-0.01f);
        设置数值字段(*阳光, "属性_阳光类型", 1);
        设置数值字段(*阳光, "速度_Y速度", -1.5);
    } else {
        天降阳光_时间 += Manager_游戏管理器::判断_游戏帧时间();
    }
}

void Manager_UI管理器::更新_玩家操作() {
    // An open menu blocks all board input, pickups included.
    if (const Data_UI_选项框* 菜单 = 选项_菜单.get(); 菜单 && 菜单->状态_选中) return;
    const engine::Pointer& 指针 = engine::pointer();
    if (!指针.exists) return;
    // A press on a widget belongs to the widget, not to the board beneath it.
    if (判断_指针在界面上(scene(), 指针.position)) return;

    const engine::Camera* 镜头 = engine::Camera::mainIn(scene());
    const engine::Vec2 世界点 = 镜头 ? 镜头->screenToWorld(指针.position) : engine::Camera::screenToWorld(指针.position, {0, 0}, 6);
    // Collected as references before any message goes out, because a receiver can destroy or
    // create volumes during the walk.
    std::vector<engine::Ref<engine::BoxVolume>> 碰撞体;
    for (engine::BoxVolume* v : scene().physics().overlapPoint(世界点)) 碰撞体.emplace_back(v);

    for (const auto& 引用 : 碰撞体) {
        // An earlier visit may have destroyed this one (a shovel, a pickup).
        engine::BoxVolume* v = 引用.get();
        if (!v) continue;
        engine::GameObject& 物体 = v->gameObject();
        const std::string& 标签 = 物体.tag();
        // Pickups need no release: having the pointer over them is enough.
        if (标签 == "阳光" || 标签 == "叶绿素") {
            物体.sendMessage(k拾取);
        } else if (标签 == "地图格子") {
            // Sent every frame the pointer is over the cell, because the cell clears its highlight
            // after drawing. The click follows only on release, and not if the touch destroyed the
            // cell.
            物体.sendMessage(k触碰);
            if (指针.releasedThisFrame && !物体.destroyed()) 物体.sendMessage(k点击);
        } else if (标签 == "点击碰撞") {
            // Raised by a map cell when a card is used there. The next tap volume visited consumes
            // it and is skipped, so the release that used the card does not also start the skill
            // of a unit on that cell.
            if (状态_点击事件) {
                状态_点击事件 = false;
                continue;
            }
            // While a card is held, a release is meant for the cells and never reaches a unit's
            // skill.
            if (卡牌_选中卡牌.get() || !指针.releasedThisFrame) continue;
            engine::Transform* 父 = 物体.transform().parent();
            Data_单位主属性* 单位 = 父 ? 父->gameObject().getComponent<Data_单位主属性>() : nullptr;
            // A unit already casting or dying is left alone, so a tap can neither restart the
            // spell nor replace the death animation.
            if (!单位 || 单位->属性_名字 != "剑竹" || 单位->动画_当前动画 == "spell" || 单位->动画_当前动画 == "death") continue;
            // The sword bamboo's behaviour reports whether its skill timer is full.
            for (const auto& c : 父->gameObject().components())
                if (const auto* 技能 = dynamic_cast<const 接口_防御状态*>(c.get()); 技能 && 技能->判断_技能充满()) {
                    单位->动画_当前动画 = "spell";
                    break;
                }
        }
    }
}

void Manager_UI管理器::更新_选项() {
    if (!状态_开始战斗) return;
    Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get();
    if (!游戏) return;
    const Data_UI_选项框* 暂停 = 选项_暂停.get();
    const Data_UI_选项框* 加速 = 选项_加速.get();
    const Data_UI_选项框* 菜单 = 选项_菜单.get();
    // Later lines win: with speed-up and pause both selected, 速度 goes from 2 to 0. Before the
    // battle starts this method returns early and leaves the speed alone.
    float 速度 = 加速 && 加速->状态_选中 ? 2.0f : 1.0f;
    if (暂停 && 暂停->状态_选中) 速度 = 0;
    if (菜单 && 菜单->状态_选中) 速度 = 0;
    游戏->游戏属性_游戏速度 = 速度;
}

void Manager_UI管理器::更新_UI_选项框() {
    if (!属性_初始化UI) return;
    保存开关(UI_选项框_显示生命值, "设置_显示生命值");
    保存开关(UI_选项框_显示伤害, "设置_显示伤害");
    保存开关(UI_选项框_显示种植, "设置_显示种植");
    保存开关(UI_选项框_显示效果, "设置_显示效果");
    if (const engine::Slider* s = UI_滑动条_音效.get()) engine::settings().setFloat("设置_音效", s->value);
    // Music is applied at once as well as stored; for the effects slider above, only the setting
    // is written here.
    if (const engine::Slider* s = UI_滑动条_音乐.get()) {
        engine::settings().setFloat("设置_音乐", s->value);
        engine::AudioSystem::current().setMusicVolume(s->value);
    }
}

// Treats the four toggles as two pairs, camp and direction. Switching one on switches its partner
// off. Switching one off while its partner is also off puts it back on, so a pair is not left
// without a choice. Should setIsOn report the partner's change back to this method, that call
// finds the first toggle on and changes nothing, which ends the exchange.
void Manager_UI管理器::更新_UI_选项框_沙盒(const engine::ObjectRef& T) {
    if (!属性_初始化UI) return;
    engine::GameObject* 对象 = T.get();
    engine::Toggle* 开关 = 对象 ? 对象->getComponent<engine::Toggle>() : nullptr;
    if (!开关) return;
    engine::Toggle* 阵营1 = 沙盒_选项框_阵营1.get();
    engine::Toggle* 阵营2 = 沙盒_选项框_阵营2.get();
    engine::Toggle* 向右 = 沙盒_选项框_方向右.get();
    engine::Toggle* 向左 = 沙盒_选项框_方向左.get();
    engine::Toggle* 伙伴 = nullptr;
    // 开关 is not null here, so an unset toggle field cannot match by accident.
    if (开关 == 阵营1)
        伙伴 = 阵营2;
    else if (开关 == 阵营2)
        伙伴 = 阵营1;
    else if (开关 == 向右)
        伙伴 = 向左;
    else if (开关 == 向左)
        伙伴 = 向右;
    else
        return;
    if (开关->isOn) {
        if (伙伴) 伙伴->setIsOn(false);
    } else if (!伙伴 || !伙伴->isOn) {
        开关->setIsOn(true);
    }
}

void Manager_UI管理器::事件_重新开始() {
    scene().requestLoad(scene().name());
}

void Manager_UI管理器::事件_下一关() {
    // Capped at 15 whatever is stored: a damaged 16 must not grow without end.
    const int 关卡 = engine::settings().getInt("EnemyNum", 0);
    // A stored 0 becomes 1, 14 becomes 15, 15 and 16 both give 15, and a negative such as -3 gives
    // 1. It is saved before the reload is requested, so the new scene can read it.
    engine::settings().setInt("EnemyNum", 关卡 >= 15 ? 15 : std::max(关卡 + 1, 1));
    scene().requestLoad(scene().name());
}

void Manager_UI管理器::事件_场景切换(std::string S) {
    scene().requestLoad(std::move(S));
}

void Manager_UI管理器::事件_返回主菜单() {}

void Manager_UI管理器::事件_开启对话框(const engine::ObjectRef& Obj) {
    if (engine::GameObject* o = Obj.get()) o->setActive(true);
}

void Manager_UI管理器::事件_关闭对话框(const engine::ObjectRef& Obj) {
    if (engine::GameObject* o = Obj.get()) o->setActive(false);
}

void Manager_UI管理器::事件_开始战斗() {
    // Hands the speed over to 更新_选项, which waits for this flag; the 1 written below holds only
    // until that method next runs.
    状态_开始战斗 = true;
    if (Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get()) 游戏->游戏属性_游戏速度 = 1;
    if (engine::GameObject* 选卡 = UI_选卡界面.get()) 选卡->setActive(false);
    engine::GameObject* 携带 = UI_携带卡牌框.get();
    // Without a carried-card box the battle has still started, but no card is prepared and no
    // passive switched on.
    if (!携带) return;
    // Copied first: a card's reaction must not disturb the walk.
    std::vector<engine::Ref<接口_卡牌>> 卡牌;
    for (engine::Transform* 子 : 携带->transform().children())
        if (auto* k = 子->gameObject().getComponent<接口_卡牌>()) 卡牌.emplace_back(k);
    for (const auto& 引用 : 卡牌) {
        接口_卡牌* k = 引用.get();
        if (!k) continue;
        k->设置_战斗卡牌();
        // The green-belt scan of Data_地图列主属性 waits for this flag.
        if (k->判断_单位名字() == "绿化带") 被动技能_绿化带 = true;
        if (k->判断_单位名字() == "晋升") 被动技能_晋升 = true;
    }
}

// A missing box, blank text and unreadable text all give no value, but only unreadable text marks
// the box invalid. Blank covers empty text as well as text of spaces and tabs alone, judged after
// normalising. Callers must handle the empty result separately from a typed 0, which is returned
// as a value.
std::optional<float> Manager_UI管理器::判断_沙盒数值(engine::InputField* 输入框) {
    if (!输入框) return std::nullopt;
    const std::string 文字 = engine::normalizeNumberText(输入框->text);
    bool 空白 = true;
    for (char ch : 文字)
        if (ch != ' ' && ch != '\t') 空白 = false;
    if (空白) return std::nullopt;
    const std::optional<double> 数 = engine::parseNumber(文字, engine::NumberKind::Decimal);
    if (!数) {
        输入框->setInvalid(true);
        return std::nullopt;
    }
    return static_cast<float>(*数);
}

}  // namespace game
