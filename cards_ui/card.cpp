#include "cards_ui/card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "board/map_cell.h"
#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/equipment_link.h"
#include "combat/game_manager.h"
#include "combat/sound_list.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

namespace {

constexpr float k种植偏移 = 0.3f;  // units stand a little below the cell's centre
constexpr float k冰柜加速 = 15;    // seconds the freezer takes off the last card's cooldown
constexpr float k选中抬起 = 8;     // logical pixels the held card is lifted
constexpr engine::Color k红色{1, 0, 0, 1};

// The skill record comes with its own code; cards reach it by class name and
// field table, so this file does not depend on it (equipment: 接口_装备).
constexpr std::string_view k技能记录 = "Data_技能主属性";
constexpr std::string_view k装备记录 = "Data_装备主属性";
constexpr std::string_view k单位记录 = "Data_单位主属性";

bool 类名是(const engine::ClassInfo* 类, std::string_view 名字) {
    for (; 类; 类 = 类->base())
        if (类->name() == 名字) return true;
    return false;
}

engine::Component* 组件(engine::GameObject& 物体, std::string_view 类名) {
    for (const auto& c : 物体.components())
        if (类名是(&c->classInfo(), 类名)) return c.get();
    return nullptr;
}

// A text field of the node's component of that class, following instances
// and their overrides; nothing when the node has no such component.
std::optional<std::string> 节点文字(const engine::ObjectNode& 节点, std::string_view 类名, std::string_view 字段) {
    if (!节点.templateName.empty()) {
        const engine::Template* t = engine::instanceTemplate(节点);
        std::optional<std::string> 值 = t ? 节点文字(t->root, 类名, 字段) : std::nullopt;
        if (值 && 节点.overrides.is_object())
            if (auto c = 节点.overrides.find(std::string(类名)); c != 节点.overrides.end() && c->is_object())
                if (auto f = c->find(std::string(字段)); f != c->end() && f->is_string()) return f->get<std::string>();
        return 值;
    }
    for (const auto& c : 节点.components) {
        if (!类名是(c.cls, 类名)) continue;
        auto f = c.fields.find(std::string(字段));
        return f != c.fields.end() && f->is_string() ? f->get<std::string>() : std::string();
    }
    return std::nullopt;
}

void 设置数值(engine::Component& 组件, std::string_view 字段, double 值) {
    if (const engine::FieldInfo* f = 组件.classInfo().findField(字段)) f->access->setNumber(组件, 值);
}

// A number as a field shows it: plain decimals, no exponent, no trailing zeros.
std::string 数值文字(double 值) {
    if (!std::isfinite(值)) return "0";
    char 缓冲[64];
    std::snprintf(缓冲, sizeof 缓冲, "%.4f", 值);
    std::string s = 缓冲;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// A sandbox field's number, or nothing: empty, not a number (then flagged), or
// still flagged from an edit it refused (its text is then the old value, which
// the player meant to replace).
std::optional<float> 沙盒数值(const engine::Ref<engine::InputField>& 输入框) {
    engine::InputField* f = 输入框.get();
    if (!f || f->invalid()) return std::nullopt;
    return Manager_UI管理器::判断_沙盒数值(f);
}

// A health is a number above 0: a unit placed with none would die at once,
// paid for. Refused like text.
std::optional<float> 沙盒生命值(const engine::Ref<engine::InputField>& 输入框) {
    const std::optional<float> v = 沙盒数值(输入框);
    if (!v || *v > 0) return v;
    输入框->setInvalid(true);
    return std::nullopt;
}

void 设置输入(const engine::Ref<engine::InputField>& 输入框, const std::string& 文字) {
    if (engine::InputField* f = 输入框.get()) f->setText(文字);
}

void 显示(const engine::Ref<engine::Image>& 图像, bool 是) {
    if (engine::Image* i = 图像.get()) i->gameObject().setActive(是);
}

void 显示花费(engine::Text* 文字, bool 有单位, bool 无法使用, int 花费, bool 战斗, int 余额) {
    if (!文字) return;
    // Only a cost the player pays is shown, with its mark (a child of the
    // text): none on an empty slot, none on a passive card (its "passive"
    // mark covers the rows), and no row for a cost of 0.
    const bool 显示 = 有单位 && !无法使用 && 花费 != 0;
    文字->setText(显示 ? std::to_string(花费) : std::string());
    文字->gameObject().setActive(显示);
    if (战斗) 文字->setColor(余额 >= 花费 ? engine::Color{1, 1, 1, 1} : k红色);
}

// A statistics line of the intro as the data writes it, "生命 HP 300" (label,
// short label, value), in the player's language: "生命 300" or "Health 300".
// A value of "-" does not apply to the card and is not shown.
std::string 介绍行(const std::string& 行, bool 英语) {
    static const std::pair<const char*, const char*> 英文[] = {
        {"HP", "Health"}, {"ATK", "Attack"}, {"AP", "Armour break"}, {"ARM", "Armour"}, {"CD", "Cooldown"}, {"SPD", "Attack speed"}};
    const size_t a = 行.find(' ');
    const size_t b = a == std::string::npos ? a : 行.find(' ', a + 1);
    if (b == std::string::npos) return 行;
    const std::string 短 = 行.substr(a + 1, b - a - 1);
    const std::string 值 = 行.substr(b + 1);
    for (const auto& [缩写, 词] : 英文)
        if (短 == 缩写) return 值 == "-" ? std::string() : (英语 ? std::string(词) : 行.substr(0, a)) + " " + 值;
    return 行;
}

std::vector<Data_UI_卡牌*> 子卡牌(const engine::ObjectRef& 框) {
    std::vector<Data_UI_卡牌*> 卡牌;
    if (engine::GameObject* 物体 = 框.get())
        for (engine::Transform* 子 : 物体->transform().children())
            if (auto* k = 子->gameObject().getComponent<Data_UI_卡牌>()) 卡牌.push_back(k);
    return 卡牌;
}

}  // namespace

void Data_UI_卡牌::describe(engine::ClassBuilder<Data_UI_卡牌>& c) {
    using M = Data_UI_卡牌;
    c.field("UI_阳光花费显示", &M::UI_阳光花费显示);
    c.field("UI_叶绿素花费显示", &M::UI_叶绿素花费显示);
    c.field("UI_图像_单位显示", &M::UI_图像_单位显示);
    c.field("UI_图像_冷却遮罩", &M::UI_图像_冷却遮罩);
    c.field("UI_图像_选择遮罩", &M::UI_图像_选择遮罩);
    c.field("UI_图像_选择显示", &M::UI_图像_选择显示);
    c.field("状态_选中", &M::状态_选中);
    c.field("卡牌介绍_名字", &M::卡牌介绍_名字);
    c.field("卡牌介绍_名字_En", &M::卡牌介绍_名字_En);
    c.field("卡牌介绍_生命值", &M::卡牌介绍_生命值);
    c.field("卡牌介绍_攻击力", &M::卡牌介绍_攻击力);
    c.field("卡牌介绍_破甲", &M::卡牌介绍_破甲);
    c.field("卡牌介绍_护甲", &M::卡牌介绍_护甲);
    c.field("卡牌介绍_冷却", &M::卡牌介绍_冷却);
    c.field("卡牌介绍_攻速", &M::卡牌介绍_攻速);
    c.field("卡牌介绍_种族", &M::卡牌介绍_种族);
    c.field("卡牌介绍_种族_En", &M::卡牌介绍_种族_En);
    c.field("卡牌介绍_伤害", &M::卡牌介绍_伤害);
    c.field("卡牌介绍_伤害_En", &M::卡牌介绍_伤害_En);
    c.field("卡牌介绍_简介", &M::卡牌介绍_简介);
    c.field("卡牌介绍_简介_En", &M::卡牌介绍_简介_En);
    c.field("地形适性_土地", &M::地形适性_土地);
    c.field("地形适性_沙漠", &M::地形适性_沙漠);
    c.field("地形适性_雪地", &M::地形适性_雪地);
    c.field("地形适性_石头", &M::地形适性_石头);
    c.field("属性_单位名字", &M::属性_单位名字);
    c.field("属性_卡牌类型", &M::属性_卡牌类型);
    c.field("属性_单位图像", &M::属性_单位图像);
    c.field("属性_单位", &M::属性_单位);
    c.field("属性_阳光花费", &M::属性_阳光花费);
    c.field("属性_叶绿素花费", &M::属性_叶绿素花费);
    c.field("属性_冷却_上限", &M::属性_冷却_上限);
    c.field("属性_冷却", &M::属性_冷却);
    c.field("属性_阵营", &M::属性_阵营);
    c.field("属性_铲子", &M::属性_铲子);
    c.field("属性_战斗卡牌框", &M::属性_战斗卡牌框);
    c.field("属性_携带卡牌框", &M::属性_携带卡牌框);
    c.field("属性_选择卡牌框", &M::属性_选择卡牌框);
    c.field("属性_无法使用", &M::属性_无法使用);
    c.field("属性_立即使用", &M::属性_立即使用);
    c.field("属性_卡牌框图像类型", &M::属性_卡牌框图像类型);
    c.field("属性_关联卡牌编号", &M::属性_关联卡牌编号);
    c.field("种植_地面", &M::种植_地面);
    c.field("种植_水中", &M::种植_水中);
    c.field("种植_空中", &M::种植_空中);
    c.field("种植_所有", &M::种植_所有);
    c.field("种植_普通", &M::种植_普通);
    c.field("种植_外壳", &M::种植_外壳);
    c.field("种植_底座", &M::种植_底座);
    c.field("种族_工具", &M::种族_工具);
    c.field("UI_被动标记", &M::UI_被动标记);
    c.method("事件_点击", &M::事件_点击);
    c.method("事件_更改选中状态", &M::事件_更改选中状态);
}

void Data_UI_卡牌::awake() {
    if (const auto* 框 = gameObject().getComponent<engine::Widget>()) {
        基准位置_ = 框->anchoredPosition;
        有基准位置_ = true;
    }
}

void Data_UI_卡牌::start() {
    const bool 英语 = engine::settings().getInt("设置_英语", 0) == 1;
    for (std::string* 行 : {&卡牌介绍_生命值, &卡牌介绍_攻击力, &卡牌介绍_破甲, &卡牌介绍_护甲, &卡牌介绍_冷却, &卡牌介绍_攻速}) *行 = 介绍行(*行, 英语);
    if (!英语) return;
    卡牌介绍_名字 = 卡牌介绍_名字_En;
    卡牌介绍_种族 = 卡牌介绍_种族_En;
    卡牌介绍_伤害 = 卡牌介绍_伤害_En;
    卡牌介绍_简介 = 卡牌介绍_简介_En;
}

void Data_UI_卡牌::update() {
    更新_属性();
    更新_显示();
}

void Data_UI_卡牌::设置_战斗卡牌() {
    属性_战斗卡牌框 = true;
    属性_携带卡牌框 = false;
}

void Data_UI_卡牌::更新_属性() {
    if (!属性_战斗卡牌框 || 属性_冷却 >= 属性_冷却_上限) return;
    属性_冷却 = std::min(属性_冷却 + Manager_游戏管理器::判断_游戏帧时间(), 属性_冷却_上限);
}

void Data_UI_卡牌::更新_显示() {
    const Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    const bool 有单位 = static_cast<bool>(属性_单位);
    // Without a manager there is no purse to compare with: show no shortfall.
    const int 阳光 = 管理器 ? 管理器->属性_阳光 : 属性_阳光花费;
    const int 叶绿素 = 管理器 ? 管理器->属性_叶绿素 : 属性_叶绿素花费;
    显示花费(UI_阳光花费显示.get(), 有单位, 属性_无法使用, 属性_阳光花费, 属性_战斗卡牌框, 阳光);
    显示花费(UI_叶绿素花费显示.get(), 有单位, 属性_无法使用, 属性_叶绿素花费, 属性_战斗卡牌框, 叶绿素);
    if (engine::GameObject* 被动 = UI_被动标记.get()) 被动->setActive(有单位 && 属性_无法使用);
    if (engine::Image* 单位 = UI_图像_单位显示.get()) {
        单位->gameObject().setActive(有单位);
        单位->setPicture(属性_单位图像.get());
    }
    if (engine::Image* 冷却 = UI_图像_冷却遮罩.get()) {
        冷却->gameObject().setActive(属性_战斗卡牌框);
        // An empty slot has no limit to divide by: it shows no cooldown.
        冷却->setFillAmount(属性_冷却_上限 > 0 ? 1 - 属性_冷却 / 属性_冷却_上限 : 0);
    }
    // Four looks that differ in shape, not only in colour: a held card is
    // lifted in a gold frame; a cooling one has a dark shutter over it (the
    // cooldown wipe); one the purse cannot pay for is hatched grey with its
    // cost in red; a usable one is plain. A chosen catalogue card is hatched.
    const bool 冷却中 = 属性_战斗卡牌框 && 属性_冷却 < 属性_冷却_上限;
    const bool 付不起 = 属性_战斗卡牌框 && (阳光 < 属性_阳光花费 || 叶绿素 < 属性_叶绿素花费);
    显示(UI_图像_选择遮罩, 属性_选择卡牌框 ? 状态_选中 : !状态_选中 && !冷却中 && 付不起);
    显示(UI_图像_选择显示, 状态_选中 && !属性_选择卡牌框);
    // The held card stands out of the bar. The catalogue box places its own
    // cards, so a catalogue card keeps whatever position the box gave it.
    if (有基准位置_ && !属性_选择卡牌框)
        if (auto* 框 = gameObject().getComponent<engine::Widget>()) {
            const bool 抬起 = 状态_选中 && !属性_选择卡牌框;
            框->anchoredPosition = 基准位置_ + engine::Vec2{0, 抬起 ? -k选中抬起 : 0};
        }
}

void Data_UI_卡牌::事件_点击() {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (属性_选择卡牌框 && 管理器) 点击_介绍(*管理器);
    if (属性_战斗卡牌框 && 属性_单位 && !属性_无法使用) 点击_战斗(管理器);
    if (属性_携带卡牌框 && 属性_单位 && 管理器) 点击_返还(*管理器);
    if (属性_选择卡牌框 && 管理器) 点击_选择(*管理器);
    if (属性_铲子) 事件_更改选中状态(true);
}

void Data_UI_卡牌::点击_介绍(Manager_UI管理器& 管理器) {
    if (engine::GameObject* 面板 = 管理器.UI_卡牌介绍.get()) 面板->setActive(true);
    if (engine::Image* 图像 = 管理器.卡牌介绍_图像.get()) 图像->setPicture(属性_单位图像.get());
    const std::pair<const engine::Ref<engine::Text>*, const std::string*> 行[] = {
        {&管理器.卡牌介绍_名字, &卡牌介绍_名字},
        {&管理器.卡牌介绍_生命值, &卡牌介绍_生命值},
        {&管理器.卡牌介绍_攻击力, &卡牌介绍_攻击力},
        {&管理器.卡牌介绍_护甲, &卡牌介绍_护甲},
        {&管理器.卡牌介绍_破甲, &卡牌介绍_破甲},
        {&管理器.卡牌介绍_攻速, &卡牌介绍_攻速},
        {&管理器.卡牌介绍_冷却, &卡牌介绍_冷却},
        {&管理器.卡牌介绍_种族, &卡牌介绍_种族},
        {&管理器.卡牌介绍_伤害, &卡牌介绍_伤害},
        {&管理器.卡牌介绍_简介, &卡牌介绍_简介},
    };
    for (const auto& [文字, 内容] : 行)
        if (engine::Text* t = 文字->get()) t->setText(*内容);
}

void Data_UI_卡牌::点击_战斗(Manager_UI管理器* 管理器) {
    if (状态_选中) {
        事件_更改选中状态(false);
        if (管理器 && 管理器->沙盒_沙盒模式) 沙盒_清空输入(*管理器);
        return;
    }
    const bool 付得起 = !管理器 || (管理器->属性_阳光 >= 属性_阳光花费 && 管理器->属性_叶绿素 >= 属性_叶绿素花费);
    if (!判断_冷却完成() || !付得起) return;
    if (属性_立即使用) {
        const auto* 上一张 = 管理器 ? dynamic_cast<const Data_UI_卡牌*>(管理器->卡牌_上一张使用卡牌.get()) : nullptr;
        if (属性_单位名字 == "冰柜" && 上一张 && !上一张->判断_冷却完成()) {
            事件_更改选中状态(true);
            事件_使用({0, 0}, nullptr);
        }
        return;
    }
    事件_更改选中状态(true);
    if (管理器 && 管理器->沙盒_沙盒模式) 沙盒_填入输入(*管理器);
}

void Data_UI_卡牌::点击_返还(Manager_UI管理器& 管理器) {
    卡牌框图像::输出_图片(卡牌框类型::初始, gameObject().getComponent<engine::Image>());
    const std::vector<Data_UI_卡牌*> 目录 = 子卡牌(管理器.UI_选择卡牌框);
    if (属性_关联卡牌编号 >= 0 && 属性_关联卡牌编号 < static_cast<int>(目录.size())) 目录[static_cast<size_t>(属性_关联卡牌编号)]->状态_选中 = false;
    属性_关联卡牌编号 = -1;
    清空();
}

void Data_UI_卡牌::清空() {
    属性_卡牌类型 = 类型_卡牌类型::种植;
    卡牌介绍_名字.clear();
    属性_单位名字.clear();
    属性_单位 = {};
    属性_单位图像 = {};
    属性_无法使用 = 属性_立即使用 = false;
    地形适性_土地 = 地形适性_沙漠 = 地形适性_雪地 = 地形适性_石头 = 0;
    属性_阳光花费 = 属性_叶绿素花费 = 0;
    属性_冷却_上限 = 属性_冷却 = 0;
    种植_地面 = 种植_水中 = 种植_空中 = 种植_所有 = false;
    种植_普通 = 种植_外壳 = 种植_底座 = 种族_工具 = false;
}

void Data_UI_卡牌::点击_选择(Manager_UI管理器& 管理器) {
    const std::vector<Data_UI_卡牌*> 目录 = 子卡牌(管理器.UI_选择卡牌框);
    const auto 位置 = std::find(目录.begin(), 目录.end(), this);
    const int 编号 = 位置 == 目录.end() ? -1 : static_cast<int>(位置 - 目录.begin());
    const std::vector<Data_UI_卡牌*> 卡槽 = 子卡牌(管理器.UI_携带卡牌框);
    if (状态_选中) {
        // The slot that holds this very card: two catalogue cards may share a
        // template, and returning the other one's slot would unmark the wrong card.
        for (Data_UI_卡牌* 槽 : 卡槽)
            if (槽->属性_单位 && 槽->属性_单位.get() == 属性_单位.get() && 槽->属性_关联卡牌编号 == 编号) {
                槽->事件_点击();
                return;
            }
        return;
    }
    for (Data_UI_卡牌* 槽 : 卡槽) {
        if (槽->属性_单位) continue;
        状态_选中 = true;
        卡牌框图像::输出_图片(属性_卡牌框图像类型, 槽->gameObject().getComponent<engine::Image>());
        槽->属性_关联卡牌编号 = 编号;
        复制到(*槽);
        return;
    }
}

void Data_UI_卡牌::复制到(Data_UI_卡牌& 槽) const {
    槽.属性_卡牌类型 = 属性_卡牌类型;
    槽.卡牌介绍_名字 = 卡牌介绍_名字;
    槽.属性_单位名字 = 属性_单位名字;
    槽.属性_单位 = 属性_单位;
    槽.属性_单位图像 = 属性_单位图像;
    槽.属性_阳光花费 = 属性_阳光花费;
    槽.属性_叶绿素花费 = 属性_叶绿素花费;
    槽.属性_冷却_上限 = 属性_冷却_上限;
    槽.属性_冷却 = 属性_冷却;
    槽.属性_无法使用 = 属性_无法使用;
    槽.属性_立即使用 = 属性_立即使用;
    槽.地形适性_土地 = 地形适性_土地;
    槽.地形适性_沙漠 = 地形适性_沙漠;
    槽.地形适性_雪地 = 地形适性_雪地;
    槽.地形适性_石头 = 地形适性_石头;
    槽.种植_地面 = 种植_地面;
    槽.种植_水中 = 种植_水中;
    槽.种植_空中 = 种植_空中;
    槽.种植_所有 = 种植_所有;
    槽.种植_普通 = 种植_普通;
    槽.种植_外壳 = 种植_外壳;
    槽.种植_底座 = 种植_底座;
    槽.种族_工具 = 种族_工具;
}

void Data_UI_卡牌::事件_更改选中状态(bool B) {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (B) {
        // Selecting the card already held keeps it held: deselecting "the
        // previous card" first would unmark this one while the manager holds it.
        if (管理器)
            if (auto* 先前 = dynamic_cast<Data_UI_卡牌*>(管理器->卡牌_选中卡牌.get()); 先前 && 先前 != this) 先前->事件_更改选中状态(false);
        状态_选中 = true;
        显示(UI_图像_选择显示, true);
        if (管理器) 管理器->卡牌_选中卡牌 = this;
    } else {
        状态_选中 = false;
        显示(UI_图像_选择显示, false);
        // Only its own hold: deselecting a card that is not held leaves the held one alone.
        if (管理器 && 管理器->卡牌_选中卡牌.get() == this) 管理器->卡牌_选中卡牌 = nullptr;
    }
}

Data_单位主属性* Data_UI_卡牌::事件_使用(engine::Vec2 位置, const 单位列表* 单位集) {
    Manager_UI管理器* 管理器 = Manager_UI管理器::GetManager.get();
    if (管理器) {
        管理器->属性_阳光 -= 属性_阳光花费;
        管理器->属性_叶绿素 -= 属性_叶绿素花费;
    }
    属性_冷却 = 0;
    if (种族_工具 && 管理器)
        for (Data_UI_卡牌* 卡牌 : 子卡牌(管理器->UI_携带卡牌框))
            if (卡牌->种族_工具) 卡牌->属性_冷却 = 0;
    const engine::Vec2 种植点 = 位置 - engine::Vec2{0, k种植偏移};
    Data_单位主属性* 新单位 = nullptr;
    switch (属性_卡牌类型) {
        case 类型_卡牌类型::种植:
            新单位 = 使用_种植(种植点, 管理器);
            break;
        case 类型_卡牌类型::铲除:
            使用_铲除(位置, 单位集, 管理器);
            break;
        case 类型_卡牌类型::升级:
            新单位 = 使用_种植(种植点, 管理器);
            使用_升级(新单位, 单位集);
            break;
        case 类型_卡牌类型::技能:
            使用_技能(种植点, 管理器);
            break;
        case 类型_卡牌类型::装备:
            使用_装备(种植点, 单位集, 管理器);
            break;
    }
    if (!管理器) {
        事件_更改选中状态(false);
        return 新单位;
    }
    // The card used is the held one; a shovel is never the freezer's target.
    if (属性_卡牌类型 != 类型_卡牌类型::铲除) 管理器->卡牌_上一张使用卡牌 = this;
    // In the sandbox the card stays held, so every further tap uses it again.
    if (!管理器->沙盒_沙盒模式) 事件_更改选中状态(false);
    return 新单位;
}

Data_单位主属性* Data_UI_卡牌::使用_种植(engine::Vec2 位置, Manager_UI管理器* 管理器) {
    if (管理器) 输出_随机音效(管理器->音效_种植, scene().random());
    const engine::Template* 模板 = 属性_单位.get();
    engine::GameObject* 物体 = 模板 ? engine::instantiate(*模板, 位置) : nullptr;
    Data_单位主属性* 单位 = 物体 ? 物体->getComponent<Data_单位主属性>() : nullptr;
    if (单位 && 管理器 && 管理器->沙盒_沙盒模式) 沙盒_修改单位(*管理器, *单位);
    return 单位;
}

void Data_UI_卡牌::使用_铲除(engine::Vec2 位置, const 单位列表* 单位集, Manager_UI管理器* 管理器) {
    if (管理器) 输出_随机音效(管理器->音效_铲除, scene().random());
    if (!单位集) return;
    for (const auto& 引用 : *单位集) {
        // A unit listed twice is gone after its first entry.
        Data_单位主属性* 单位 = 引用.get();
        if (!单位 || !单位->种植_地面) continue;
        if (const engine::Template* 模板 = 属性_单位.get()) engine::instantiate(*模板, 位置);
        scene().destroy(&单位->gameObject());
    }
}

void Data_UI_卡牌::使用_升级(Data_单位主属性* 新单位, const 单位列表* 单位集) {
    if (属性_单位名字 != "豌豆战士" || !单位集) return;
    for (const auto& 引用 : *单位集) {
        Data_单位主属性* 旧单位 = 引用.get();
        if (!旧单位 || 旧单位->属性_名字 != "豌豆射手" || 旧单位->经验_等级 < 1) continue;
        if (新单位) 新单位->经验_经验值 = 旧单位->经验_经验值;
        scene().destroy(&旧单位->gameObject());
    }
}

void Data_UI_卡牌::使用_技能(engine::Vec2 位置, Manager_UI管理器* 管理器) {
    if (管理器) 输出_随机音效(管理器->音效_种植, scene().random());
    if (!属性_立即使用) {
        const engine::Template* 模板 = 属性_单位.get();
        engine::GameObject* 技能 = 模板 ? engine::instantiate(*模板, 位置) : nullptr;
        if (技能 && 管理器 && 管理器->沙盒_沙盒模式) 沙盒_修改技能(*管理器, *技能);
        return;
    }
    if (属性_单位名字 != "冰柜" || !管理器) return;
    if (auto* 上一张 = dynamic_cast<Data_UI_卡牌*>(管理器->卡牌_上一张使用卡牌.get()); 上一张 && !上一张->判断_冷却完成())
        上一张->属性_冷却 = std::min(上一张->属性_冷却 + k冰柜加速, 上一张->属性_冷却_上限);
}

void Data_UI_卡牌::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (属性_卡牌类型 != 类型_卡牌类型::装备 || !属性_单位.get()) return;
    if (!Data_地图格子::判断_装备名字(属性_单位名字)) {
        problems.push_back({"属性_单位名字", "\"" + 属性_单位名字 + "\" is no piece of equipment (坚果壳, 插花, 绿叶印记, 锯齿叶): no cell would take the card"});
        return;
    }
    const std::optional<std::string> 名字 = 节点文字(属性_单位.get()->root, k装备记录, "属性_名字");
    if (!名字)
        problems.push_back({"属性_单位", "template '" + 属性_单位.name + "' has no Data_装备主属性: an equipment card attaches a piece of equipment"});
    else if (*名字 != 属性_单位名字)
        problems.push_back({"属性_单位", "template '" + 属性_单位.name + "' is the piece \"" + *名字 + "\", not \"" + 属性_单位名字 + "\": it would fall off the moment it is put on"});
}

void Data_UI_卡牌::使用_装备(engine::Vec2 位置, const 单位列表* 单位集, Manager_UI管理器* 管理器) {
    if (!单位集) return;
    Data_单位主属性* 穿戴者 = nullptr;
    for (const auto& 引用 : *单位集)
        if (Data_单位主属性* 单位 = 引用.get(); 单位 && Data_地图格子::判断_装备资格(属性_单位名字, *单位)) {
            穿戴者 = 单位;
            break;
        }
    // The cell refuses a card nobody can wear; without a wearer the piece would only vanish.
    if (!穿戴者) return;
    // The old piece goes now rather than at its next update: dressed A, B and A
    // again on consecutive frames, the first A would still be standing and
    // match the name again, two A pieces on one flag.
    for (const auto& 物体 : scene().objects())
        if (!物体->destroyed())
            for (const auto& c : 物体->components())
                if (auto* 装备 = dynamic_cast<接口_装备*>(c.get()); 装备 && 装备->判断_穿戴者() == 穿戴者) 装备->事件_卸下();
    穿戴者->装备_名字 = 属性_单位名字;
    if (管理器) 输出_随机音效(管理器->音效_种植, scene().random());
    const engine::Template* 模板 = 属性_单位.get();
    engine::GameObject* 装备 = 模板 ? engine::instantiate(*模板, 位置) : nullptr;
    if (!装备) return;
    for (const auto& c : 装备->components())
        if (auto* 记录 = dynamic_cast<接口_装备*>(c.get())) 记录->设置_穿戴者(穿戴者);
}

void Data_UI_卡牌::沙盒_清空输入(Manager_UI管理器& 管理器) {
    for (const auto* 输入框 : {&管理器.沙盒_输入框_生命值, &管理器.沙盒_输入框_防御, &管理器.沙盒_输入框_防具生命值, &管理器.沙盒_输入框_防具防御, &管理器.沙盒_输入框_攻击力, &管理器.沙盒_输入框_经验值}) 设置输入(*输入框, "");
}

void Data_UI_卡牌::沙盒_填入输入(Manager_UI管理器& 管理器) {
    const engine::Template* 模板 = 属性_单位.get();
    if (!模板) return;
    const engine::ObjectNode& 根 = 模板->root;
    auto 数 = [&](std::string_view 类名, std::string_view 字段) { return 数值文字(engine::nodeNumber(根, 类名, 字段).value_or(0)); };
    if (engine::nodeHasComponent(根, k单位记录)) {
        设置输入(管理器.沙盒_输入框_生命值, 数(k单位记录, "抗性_生命值_上限"));
        设置输入(管理器.沙盒_输入框_防御, 数(k单位记录, "抗性_护甲"));
        设置输入(管理器.沙盒_输入框_防具生命值, 数(k单位记录, "抗性_防具_生命值上限"));
        设置输入(管理器.沙盒_输入框_防具防御, 数(k单位记录, "抗性_防具_护甲"));
        设置输入(管理器.沙盒_输入框_攻击力, 数(k单位记录, "攻击_伤害"));
        设置输入(管理器.沙盒_输入框_经验值, "0");
    }
    if (engine::nodeHasComponent(根, k技能记录)) {
        设置输入(管理器.沙盒_输入框_生命值, "");
        设置输入(管理器.沙盒_输入框_防御, "");
        设置输入(管理器.沙盒_输入框_防具生命值, "");
        设置输入(管理器.沙盒_输入框_防具防御, "");
        设置输入(管理器.沙盒_输入框_攻击力, 数(k技能记录, "攻击_伤害"));
        设置输入(管理器.沙盒_输入框_经验值, "0");
    }
}

void Data_UI_卡牌::沙盒_修改单位(Manager_UI管理器& 管理器, Data_单位主属性& 单位) const {
    // A missing toggle keeps the template's camp and facing.
    if (const engine::Toggle* 阵营1 = 管理器.沙盒_选项框_阵营1.get()) 单位.判断_阵营 = 阵营1->isOn ? 1 : 2;
    if (const engine::Toggle* 向右 = 管理器.沙盒_选项框_方向右.get()) 单位.移动_前进方向 = 向右->isOn ? 1.0f : -1.0f;
    // Each field on its own: an empty one or one holding no number keeps the
    // template's value (and is shown invalid by the check).
    if (auto v = 沙盒生命值(管理器.沙盒_输入框_生命值)) 单位.抗性_生命值_上限 = 单位.抗性_生命值 = *v;
    if (auto v = 沙盒数值(管理器.沙盒_输入框_防御)) 单位.抗性_护甲 = *v;
    if (auto v = 沙盒数值(管理器.沙盒_输入框_防具生命值)) 单位.抗性_防具_生命值上限 = 单位.抗性_防具_生命值 = *v;
    if (auto v = 沙盒数值(管理器.沙盒_输入框_防具防御)) 单位.抗性_防具_护甲 = *v;
    if (auto v = 沙盒数值(管理器.沙盒_输入框_攻击力)) 单位.攻击_伤害 = *v;
    if (auto v = 沙盒数值(管理器.沙盒_输入框_经验值)) 单位.经验_经验值 = *v;
}

void Data_UI_卡牌::沙盒_修改技能(Manager_UI管理器& 管理器, engine::GameObject& 技能) const {
    engine::Component* 记录 = 组件(技能, k技能记录);
    if (!记录) return;
    if (const engine::Toggle* 阵营1 = 管理器.沙盒_选项框_阵营1.get()) 设置数值(*记录, "判断_阵营", 阵营1->isOn ? 1 : 2);
    if (const engine::Toggle* 向右 = 管理器.沙盒_选项框_方向右.get()) 设置数值(*记录, "移动_前进方向", 向右->isOn ? 1 : -1);
    if (auto v = 沙盒数值(管理器.沙盒_输入框_攻击力)) 设置数值(*记录, "攻击_伤害", *v);
}

}  // namespace game
