/*
 * Tracks which units stand on a board cell and decides from them, the cell's own permissions and
 * the held card whether the card may be used there. Trigger events fill and empty the unit list,
 * and the layer flags are derived from it. While a card is held, each frame refreshes the flags
 * before the marker is redrawn. A tap refreshes them again and runs the same test as the marker
 * before the card acts. The held card is looked up in the battle UI manager each time, so the cell
 * stores nothing about it.
 */
#include "board/map_cell.h"

#include <algorithm>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "cards_ui/option_box.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/physics/box_volume.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Null when there is no manager, no card is held, or the held object is not a Data_UI_卡牌.
Data_UI_卡牌* 选中卡牌() {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    return 管理器 ? dynamic_cast<Data_UI_卡牌*>(管理器->卡牌_选中卡牌.get()) : nullptr;
}

}  // namespace

void Data_地图格子::describe(engine::ClassBuilder<Data_地图格子>& c) {
    using M = Data_地图格子;
    c.field("UI_标记", &M::UI_标记);
    c.field("地形_土地", &M::地形_土地);
    c.field("地形_沙漠", &M::地形_沙漠);
    c.field("地形_雪地", &M::地形_雪地);
    c.field("地形_石头", &M::地形_石头);
    c.field("状态_选中状态", &M::状态_选中状态);
    c.field("状态_存在普通单位", &M::状态_存在普通单位);
    c.field("状态_存在外壳单位", &M::状态_存在外壳单位);
    c.field("状态_存在底座单位", &M::状态_存在底座单位);
    c.field("属性_存在单位", &M::属性_存在单位);
    c.field("属性_允许地面单位", &M::属性_允许地面单位);
    c.field("属性_允许水中单位", &M::属性_允许水中单位);
    c.field("属性_允许空中单位", &M::属性_允许空中单位);
    // The battle UI manager sends these two by name, so the strings must match its MethodId
    // constants.
    c.method("事件_触碰", &M::事件_触碰);
    c.method("事件_点击", &M::事件_点击);
}

void Data_地图格子::start() {
    // The cell's own picture only helps in the editor; the marker is what shows.
    if (auto* 图像 = gameObject().getComponent<engine::SpriteRenderer>()) 图像->setEnabled(false);
}

void Data_地图格子::update() {
    if (选中卡牌()) 更新_判断();
    // Runs without a card too, since it hides the marker and clears the pointer flag. The setting
    // is applied afterwards because this call may just have activated the marker. A marker hidden
    // by the setting does not block taps.
    更新_标记();
    if (engine::SpriteRenderer* 标记 = UI_标记.get())
        if (engine::settings().getInt("设置_显示种植", 1) != 1) 标记->gameObject().setActive(false);
}

void Data_地图格子::更新_判断() {
    状态_存在普通单位 = 状态_存在外壳单位 = 状态_存在底座单位 = false;
    // Entries of destroyed units must go first: the loop below dereferences each entry unchecked.
    属性_存在单位.erase(std::remove_if(属性_存在单位.begin(), 属性_存在单位.end(), [](const engine::Ref<Data_单位主属性>& r) { return !r.get(); }), 属性_存在单位.end());
    for (const auto& 引用 : 属性_存在单位) {
        const Data_单位主属性* 单位 = 引用.get();
        if (单位->种植_普通) 状态_存在普通单位 = true;
        if (单位->种植_外壳) 状态_存在外壳单位 = true;
        if (单位->种植_底座) 状态_存在底座单位 = true;
    }
}

地图格子图标类型 Data_地图格子::判断_图标(const Data_UI_卡牌& 卡牌) const {
    switch (卡牌.属性_卡牌类型) {
        case 类型_卡牌类型::种植: {
            地图格子图标类型 图标 = 地图格子图标类型::种植;
            // Soil, desert, stone, snow: the last terrain with an opinion wins.
            const std::pair<bool, int> 地形[] = {{地形_土地, 卡牌.地形适性_土地}, {地形_沙漠, 卡牌.地形适性_沙漠}, {地形_石头, 卡牌.地形适性_石头}, {地形_雪地, 卡牌.地形适性_雪地}};
            // A suitability other than 2 or 0 leaves the icon as it is. With soil at 2 and snow at
            // 1 a cell having both stays 种植_好; with snow at 0 it ends as 种植_坏.
            for (const auto& [有, 适性] : 地形) {
                if (!有) continue;
                if (适性 == 2) 图标 = 地图格子图标类型::种植_好;
                if (适性 == 0) 图标 = 地图格子图标类型::种植_坏;
            }
            return 图标;
        }
        case 类型_卡牌类型::铲除:
            return 地图格子图标类型::铲除;
        case 类型_卡牌类型::升级:
            return 地图格子图标类型::升级;
        case 类型_卡牌类型::技能:
            return 地图格子图标类型::技能;
        case 类型_卡牌类型::装备:
            return 地图格子图标类型::装备;
    }
    return static_cast<地图格子图标类型>(-1);
}

// The argument only picks the test. The tests read the selected card themselves, so callers must
// pass that same card.
bool Data_地图格子::判断_卡牌测试(const Data_UI_卡牌& 卡牌) const {
    switch (卡牌.属性_卡牌类型) {
        case 类型_卡牌类型::种植:
            return 判断_标记();
        case 类型_卡牌类型::铲除:
            return 判断_铲除();
        case 类型_卡牌类型::升级:
            return 判断_升级();
        case 类型_卡牌类型::技能:
            return 判断_技能();
        case 类型_卡牌类型::装备:
            return 判断_装备();
    }
    return false;
}

void Data_地图格子::更新_标记() {
    if (engine::SpriteRenderer* 标记 = UI_标记.get()) {
        engine::GameObject& 标记物体 = 标记->gameObject();
        if (const Data_UI_卡牌* 卡牌 = 选中卡牌()) {
            地图格子图标::输出_图片(判断_图标(*卡牌), 标记);
            标记物体.setActive(判断_卡牌测试(*卡牌));
            标记->color = {1, 1, 1, 状态_选中状态 ? 0.8f : 0.6f};
            const float 尺寸 = 状态_选中状态 ? 0.45f : 0.35f;
            标记物体.transform().setLocalScale({尺寸, 尺寸});
        } else {
            标记物体.setActive(false);
        }
    }
    // Cleared after drawing, so the highlight lasts only while 事件_触碰 keeps arriving.
    状态_选中状态 = false;
}

// A layer is refused only when that same layer is taken: a pure shell card passes this part on a
// cell holding just a normal unit. After that, one medium shared by card and cell is enough.
// Terrain suitability is not tested, as it only changes the icon.
bool Data_地图格子::判断_标记() const {
    const Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!卡牌) return false;
    if (卡牌->种植_普通 && 状态_存在普通单位) return false;
    if (卡牌->种植_外壳 && 状态_存在外壳单位) return false;
    if (卡牌->种植_底座 && 状态_存在底座单位) return false;
    return (卡牌->种植_地面 && 属性_允许地面单位) || (卡牌->种植_水中 && 属性_允许水中单位) || (卡牌->种植_空中 && 属性_允许空中单位);
}

bool Data_地图格子::判断_铲除() const {
    return 状态_存在普通单位 || 状态_存在外壳单位 || 状态_存在底座单位;
}

bool Data_地图格子::判断_升级() const {
    const Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!卡牌 || 卡牌->属性_单位名字 != "豌豆战士") return false;
    // One qualifying unit is enough; a unit at level 0 does not qualify.
    for (const auto& 引用 : 属性_存在单位)
        if (const Data_单位主属性* 单位 = 引用.get(); 单位 && 单位->属性_名字 == "豌豆射手" && 单位->经验_等级 >= 1) return true;
    return false;
}

bool Data_地图格子::判断_技能() const {
    const Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!卡牌) return false;
    const std::string& 名字 = 卡牌->属性_单位名字;
    // These two need no target, so they pass on an empty cell as well.
    if (名字 == "钉耙" || 名字 == "繁花轰击") return true;
    if (名字 != "水壶") return false;
    for (const auto& 引用 : 属性_存在单位)
        if (判断_目标判断_水壶(引用.get())) return true;
    return false;
}

bool Data_地图格子::判断_目标判断_水壶(const Data_单位主属性* data) const {
    const Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!data || !卡牌) return false;
    return data->抗性_生命值 > 0 && data->判断_阵营 == 卡牌->属性_阵营 && !data->无法检测_真实 && !data->无法检测_隐形 && !data->无法检测_近战 && data->种植_地面;
}

bool Data_地图格子::判断_装备名字(std::string_view 名字) {
    return 名字 == "绿叶印记" || 名字 == "坚果壳" || 名字 == "插花" || 名字 == "锯齿叶";
}

bool Data_地图格子::判断_装备资格(std::string_view 名字, const Data_单位主属性& 单位) {
    // Only the same piece is refused as already worn; a unit wearing a different one can still
    // qualify.
    if (!单位.种植_地面 || 单位.装备_名字 == 名字) return false;
    if (名字 == "绿叶印记" || 名字 == "坚果壳") return true;
    if (名字 == "插花") return !单位.标签_花朵;
    if (名字 == "锯齿叶") return 单位.标签_绿叶;
    return false;
}

bool Data_地图格子::判断_装备() const {
    const Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!卡牌) return false;
    for (const auto& 引用 : 属性_存在单位)
        if (const Data_单位主属性* 单位 = 引用.get(); 单位 && 判断_装备资格(卡牌->属性_单位名字, *单位)) return true;
    return false;
}

void Data_地图格子::事件_触碰() {
    状态_选中状态 = true;
}

void Data_地图格子::事件_点击() {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (!管理器) return;
    if (const Data_UI_选项框* 菜单 = 管理器->选项_菜单.get(); 菜单 && 菜单->状态_选中) return;
    Data_UI_卡牌* 卡牌 = 选中卡牌();
    if (!卡牌) return;
    // The flags may be a frame old (the cell's update may run after the
    // pointer's), and a unit placed or shovelled since must count now.
    更新_判断();
    if (!判断_卡牌测试(*卡牌)) return;
    // Tells the manager's tap handling that this release went to a card, not to the unit standing
    // here.
    管理器->状态_点击事件 = true;
    // The list is handed over as a copy: the use destroys and creates units.
    const 单位列表 单位集 = 属性_存在单位;
    // Listing the new unit at once lets the next tap count it without waiting for the trigger
    // event.
    if (Data_单位主属性* 新单位 = 卡牌->事件_使用(transform().position(), &单位集)) 登记(新单位);
}

void Data_地图格子::onTriggerEnter(engine::BoxVolume& other) {
    // Units reach the cell through a volume on one of their children.
    engine::Transform* 父 = other.gameObject().transform().parent();
    if (父) 登记(父->gameObject().getComponent<Data_单位主属性>());
}

// Has to find the unit through the parent just as the entry does, or units that left would stay
// listed.
void Data_地图格子::onTriggerExit(engine::BoxVolume& other) {
    engine::Transform* 父 = other.gameObject().transform().parent();
    const Data_单位主属性* 单位 = 父 ? 父->gameObject().getComponent<Data_单位主属性>() : nullptr;
    if (!单位) return;
    属性_存在单位.erase(std::remove_if(属性_存在单位.begin(), 属性_存在单位.end(), [单位](const engine::Ref<Data_单位主属性>& r) { return r.get() == 单位; }), 属性_存在单位.end());
}

void Data_地图格子::登记(Data_单位主属性* 单位) {
    if (!单位) return;
    // A unit listed when it was placed is reported again by the physics.
    for (const auto& 引用 : 属性_存在单位)
        if (引用.get() == 单位) return;
    属性_存在单位.emplace_back(单位);
}

}  // namespace game
