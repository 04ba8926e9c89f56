/*
 * Shows an almanac one entry at a time, reading each page from the card and unit templates, so the
 * figures shown are those held in the templates. Paging, category and animation events only change
 * the page number or the animation name and raise 需要刷新_; the next update then redraws once. A
 * redraw fills a 页面 first from the card, which names its unit, then from that unit, and only then
 * sets the texts, packs the visible rows and chooses between skeleton and picture. Between redraws
 * 更新_动画 restarts the chosen animation whenever it has finished.
 */
#include "front_end/almanac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "behaviours/zombies/zombie_frame.h"
#include "cards_ui/card.h"
#include "combat/unit_record.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/input/pointer.h"
#include "platform/render/picture.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/skeleton_view.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace game {

namespace {

// Read again for each page shown, so a changed setting takes effect at the next redraw.
bool 英语() {
    return engine::settings().getInt("设置_英语", 0) == 1;
}

// At most 位 decimals, none trailing: "300", "1.4", "0.21".
std::string 数字(float 值, int 位 = 2) {
    char 文字[32];
    std::snprintf(文字, sizeof 文字, "%.*f", 位, static_cast<double>(值));
    std::string s = 文字;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // "300.00" has become "300." by now and "1.40" has become "1.4". 位 must be at least 1: without
    // a decimal point the loop above would eat the zeros of the whole number.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.001 is printed as "-0.00" and stripped to "-0".
    return s == "-0" ? "0" : s;
}

// "stand0" where the kind has variants, else "stand"; "" when it has neither.
std::string 动画名(const engine::SkeletonData* 骨骼, const std::string& 状态) {
    // No skeleton gives the same answer as a missing animation, so callers test only for an empty
    // name.
    if (!骨骼) return {};
    if (骨骼->findAnimation(状态 + "0") >= 0) return 状态 + "0";
    if (骨骼->findAnimation(状态) >= 0) return 状态;
    return {};
}

// What one page shows, read from the card and unit templates.
struct 页面 {
    std::string 名字, 简介, 种族;
    const engine::SkeletonData* 骨骼 = nullptr;
    std::string 外观槽;  // the gear's slot and display, dressed as a new unit is
    int 外观显示 = -1;
    bool 面向左 = false;
    const engine::Picture* 图像 = nullptr;
    const engine::Template* 单位 = nullptr;  // the card's unit, else the entry's own; none for a passive
    // An empty value means the figure does not apply, and 设置行 hides its row.
    std::optional<float> 生命值, 防具, 护甲, 攻击力, 攻击间隔, 射程, 速度, 阳光, 叶绿素, 冷却;
};

// Each English text falls back to the default one on its own when it is empty, so a
// half-translated card still shows all it has. The unit template is only noted here; 显示 reads it
// afterwards.
void 读卡牌(const engine::Template& 模板, 页面& 页, bool 英) {
    engine::readTemplate(模板, [&](const engine::GameObject& root) {
        const auto* k = root.getComponent<Data_UI_卡牌>();
        if (!k) return;
        页.名字 = 英 && !k->卡牌介绍_名字_En.empty() ? k->卡牌介绍_名字_En : k->卡牌介绍_名字;
        页.简介 = 英 && !k->卡牌介绍_简介_En.empty() ? k->卡牌介绍_简介_En : k->卡牌介绍_简介;
        页.种族 = 英 && !k->卡牌介绍_种族_En.empty() ? k->卡牌介绍_种族_En : k->卡牌介绍_种族;
        页.图像 = k->属性_单位图像.get();
        页.单位 = k->属性_单位.get();
        // A passive is never paid for nor cools down: its costs do not apply.
        if (!k->属性_无法使用) {
            // Set even at 0, so a free card shows "0", while the two rows below vanish at 0.
            页.阳光 = static_cast<float>(k->属性_阳光花费);
            if (k->属性_叶绿素花费 > 0) 页.叶绿素 = static_cast<float>(k->属性_叶绿素花费);
            if (k->属性_冷却_上限 > 0) 页.冷却 = k->属性_冷却_上限;
        }
    });
}

// Searches depth first, the object itself before its children, and returns the first component
// that has skeleton data. One without data does not end the search.
const engine::SkeletonAnimation* 找骨骼(const engine::GameObject& o) {
    if (const auto* s = o.getComponent<engine::SkeletonAnimation>(); s && s->skeleton.get()) return s;
    for (const engine::Transform* 子 : o.transform().children())
        if (const auto* s = 找骨骼(子->gameObject())) return s;
    return nullptr;
}

// Fills the page from the unit's template values. Ranges and speeds are divided by 格宽 to read in
// cells: 6 units at a cell width of 1.5 show as 4. Without a positive 格宽 those rows stay hidden.
void 读单位(const engine::Template& 模板, 页面& 页, float 格宽) {
    engine::readTemplate(模板, [&](const engine::GameObject& root) {
        // Taken before the record is looked for, so a template without a record still has a
        // figure.
        if (const engine::SkeletonAnimation* s = 找骨骼(root)) 页.骨骼 = s->skeleton.get();
        const auto* r = root.getComponent<Data_单位主属性>();
        if (!r) return;
        页.面向左 = r->移动_前进方向 < 0;
        页.生命值 = r->抗性_生命值_上限;
        if (r->抗性_防具_生命值上限 > 0) 页.防具 = r->抗性_防具_生命值上限;
        if (r->抗性_护甲 > 0) 页.护甲 = r->抗性_护甲;
        // Interval and range describe the attack, so a unit with no damage shows none of the
        // three.
        if (r->攻击_伤害 > 0) {
            页.攻击力 = r->攻击_伤害;
            if (r->攻击_间隔上限 > 0) 页.攻击间隔 = r->攻击_间隔上限;
            if (r->攻击_范围 > 0 && 格宽 > 0) 页.射程 = r->攻击_范围 / 格宽;
        }
        if (r->移动_移动速度 > 0 && 格宽 > 0) 页.速度 = r->移动_移动速度 / 格宽;
        // Dressed as the kind's own code dresses a new one of its kind.
        if (const auto* 僵尸 = root.getComponent<僵尸框架>(); 僵尸 && !r->抗性_防具.empty())
            if (const auto 外观 = 僵尸->判断_防具外观(r->抗性_防具)) {
                页.外观槽 = std::string(外观->槽);
                页.外观显示 = 外观->基础显示;
            }
    });
}

// Hides or shows the text's parent, which is the whole row, so each value needs a parent of its
// own. A hidden row keeps its old text.
void 设置行(const engine::Ref<engine::Text>& 值, const std::optional<float>& 数, int 位 = 2) {
    engine::Text* t = 值.get();
    if (!t) return;
    if (engine::Transform* 行 = t->transform().parent()) 行->gameObject().setActive(数.has_value());
    if (数) t->setText(数字(*数, 位));
}

void 标记(const engine::ObjectRef& 按钮, bool 选中) {
    engine::GameObject* o = 按钮.get();
    if (!o) return;
    if (engine::Transform* t = o->transform().find("选中")) t->gameObject().setActive(选中);
}

}  // namespace

void Data_UI_图鉴::describe(engine::ClassBuilder<Data_UI_图鉴>& c) {
    using M = Data_UI_图鉴;
    c.field("属性_返回场景", &M::属性_返回场景);
    c.field("UI_条目列表", &M::UI_条目列表);
    c.field("UI_骨骼", &M::UI_骨骼);
    c.field("UI_图像", &M::UI_图像);
    c.field("UI_名字", &M::UI_名字);
    c.field("UI_简介", &M::UI_简介);
    c.field("UI_页码", &M::UI_页码);
    c.field("UI_种族", &M::UI_种族);
    c.field("UI_生命值", &M::UI_生命值);
    c.field("UI_防具", &M::UI_防具);
    c.field("UI_护甲", &M::UI_护甲);
    c.field("UI_攻击力", &M::UI_攻击力);
    c.field("UI_攻击间隔", &M::UI_攻击间隔);
    c.field("UI_射程", &M::UI_射程);
    c.field("UI_速度", &M::UI_速度);
    c.field("UI_阳光", &M::UI_阳光);
    c.field("UI_叶绿素", &M::UI_叶绿素);
    c.field("UI_冷却", &M::UI_冷却);
    c.field("UI_站立", &M::UI_站立);
    c.field("UI_行走", &M::UI_行走);
    c.field("UI_攻击", &M::UI_攻击);
    c.field("UI_植物", &M::UI_植物);
    c.field("UI_技能", &M::UI_技能);
    c.field("UI_装备", &M::UI_装备);
    c.field("UI_僵尸", &M::UI_僵尸);
    c.field("UI_上一页", &M::UI_上一页);
    c.field("UI_下一页", &M::UI_下一页);
    c.field("UI_滑动区", &M::UI_滑动区);
    c.field("属性_滑动距离", &M::属性_滑动距离);
    c.field("属性_格宽", &M::属性_格宽);
    c.field("属性_行距", &M::属性_行距);
    c.field("状态_页码", &M::状态_页码);
    c.field("状态_动画", &M::状态_动画);
    c.method("事件_打开", &M::事件_打开);
    c.method("事件_返回", &M::事件_返回);
    c.method("事件_上一页", &M::事件_上一页);
    c.method("事件_下一页", &M::事件_下一页);
    c.method("事件_类别", &M::事件_类别);
    c.method("事件_动画", &M::事件_动画);
    c.method("事件_下一个动画", &M::事件_下一个动画);
}

// Collects the direct children that carry an entry, in child order. Page numbers are indexes into
// this list, so reordering the children reorders the book, and a child without an entry takes no
// number.
std::vector<const Data_图鉴条目*> Data_UI_图鉴::判断_条目() const {
    std::vector<const Data_图鉴条目*> 条目;
    if (const engine::GameObject* 列表 = UI_条目列表.get())
        for (const engine::Transform* 子 : 列表->transform().children())
            if (const auto* e = 子->gameObject().getComponent<Data_图鉴条目>()) 条目.push_back(e);
    return 条目;
}

void Data_UI_图鉴::事件_打开() {
    gameObject().setActive(true);
    // Nothing is drawn yet; the next update does it.
    需要刷新_ = true;
}

void Data_UI_图鉴::事件_返回() {
    if (!属性_返回场景.empty()) {
        scene().requestLoad(属性_返回场景);
        return;
    }
    gameObject().setActive(false);
}

void Data_UI_图鉴::事件_上一页() {
    if (状态_页码 > 0) 翻到(状态_页码 - 1);
}

void Data_UI_图鉴::事件_下一页() {
    if (状态_页码 < 判断_页数() - 1) 翻到(状态_页码 + 1);
}

// Does not check the range, since 更新_页面 clamps the number before using it. Choosing the current
// page again redraws it but keeps its animation.
void Data_UI_图鉴::翻到(int 页码) {
    // Each kind is met standing first.
    if (页码 != 状态_页码) 状态_动画 = "stand";
    状态_页码 = 页码;
    需要刷新_ = true;
}

// Goes to the first entry of the category, also when a later page of the same category is open. A
// category without entries changes nothing.
void Data_UI_图鉴::事件_类别(int 类别) {
    const auto 条目 = 判断_条目();
    for (size_t i = 0; i < 条目.size(); ++i)
        if (static_cast<int>(条目[i]->判断_类别()) == 类别) {
            翻到(static_cast<int>(i));
            return;
        }
}

// Takes the bare state name, without the variant digit. A state the kind lacks is replaced in 显示.
void Data_UI_图鉴::事件_动画(std::string 状态) {
    状态_动画 = std::move(状态);
    需要刷新_ = true;
}

void Data_UI_图鉴::事件_下一个动画() {
    const engine::SkeletonAnimation* 骨骼 = UI_骨骼.get();
    // A page shown by its picture has the skeleton object switched off and nothing to step
    // through.
    if (!骨骼 || !骨骼->gameObject().activeSelf()) return;
    const char* 状态[] = {"stand", "walk", "attack"};
    int 当前 = 0;
    for (int i = 0; i < 3; ++i)
        if (状态_动画 == 状态[i]) 当前 = i;
    // Tries the other two states first and the current one last: from "walk" the order is
    // "attack", "stand", "walk". A kind with a single animation thus starts it again.
    for (int k = 1; k <= 3; ++k)
        if (const char* 下 = 状态[(当前 + k) % 3]; !动画名(骨骼->data(), 下).empty()) {
            事件_动画(下);
            return;
        }
}

// The order lets a swipe turn the page and show it within the same frame, and the replay check
// then sees the new skeleton.
void Data_UI_图鉴::update() {
    更新_滑动();
    更新_页面();
    更新_动画();
}

void Data_UI_图鉴::更新_滑动() {
    const engine::Pointer& 指针 = engine::pointer();
    const engine::Widget* 区 = UI_滑动区 ? UI_滑动区->getComponent<engine::Widget>() : nullptr;
    // Losing the area or the pointer drops a half-made gesture, so a later release cannot complete
    // it.
    if (!区 || !指针.exists) {
        滑动起点_.reset();
        return;
    }
    if (指针.pressedThisFrame) {
        if (区->canvasRect().contains(指针.position))
            滑动起点_ = 指针.position;
        else
            滑动起点_.reset();
    }
    // The press is handled first, so a press and release within one frame still count as a tap. A
    // drag begun outside the area has no start and is ignored.
    if (!指针.releasedThisFrame || !滑动起点_) return;
    // With 属性_滑动距离 at 80, less than 20 both ways is a tap, and a sideways move of 80 or more that
    // exceeds the vertical one turns the page: (-100, 30) goes forward. Anything between does
    // nothing.
    const float 横 = 指针.position.x - 滑动起点_->x, 纵 = 指针.position.y - 滑动起点_->y;
    滑动起点_.reset();
    // A tap on the figure shows its next animation.
    if (std::abs(横) < 属性_滑动距离 / 4 && std::abs(纵) < 属性_滑动距离 / 4) {
        事件_下一个动画();
        return;
    }
    // A finger drawn to the left brings the next page, as a book's leaf turns.
    if (std::abs(横) < 属性_滑动距离 || std::abs(横) <= std::abs(纵)) return;
    if (横 < 0)
        事件_下一页();
    else
        事件_上一页();
}

void Data_UI_图鉴::更新_页面() {
    if (!需要刷新_) return;
    需要刷新_ = false;
    const auto 条目 = 判断_条目();
    const int 页数 = static_cast<int>(条目.size());
    // The inner max keeps the upper bound from falling to -1 on an empty list, which std::clamp
    // does not allow.
    状态_页码 = std::clamp(状态_页码, 0, std::max(0, 页数 - 1));
    if (engine::Selectable* 上 = UI_上一页.get()) 上->interactable = 状态_页码 > 0;
    if (engine::Selectable* 下 = UI_下一页.get()) 下->interactable = 状态_页码 < 页数 - 1;
    if (engine::Text* 页码 = UI_页码.get()) 页码->setText(std::to_string(页数 ? 状态_页码 + 1 : 0) + " / " + std::to_string(页数));
    // Left until here so that an empty almanac still disables both arrows and reads "0 / 0".
    if (页数 == 0) return;
    显示(*条目[static_cast<size_t>(状态_页码)]);
}

void Data_UI_图鉴::显示(const Data_图鉴条目& 条目) {
    const bool 英 = 英语();
    页面 页;
    if (const engine::Template* 卡牌 = 条目.属性_卡牌.get()) {
        读卡牌(*卡牌, 页, 英);
    } else {
        页.单位 = 条目.属性_单位.get();
        页.名字 = 英 ? 条目.介绍_名字_En : 条目.介绍_名字;
        页.简介 = 英 ? 条目.介绍_简介_En : 条目.介绍_简介;
    }
    // Must follow the card, which supplies 页.单位. Without a unit the combat values stay empty and
    // their rows are hidden.
    if (页.单位) 读单位(*页.单位, 页, 属性_格宽);

    const 图鉴类别 类别 = 条目.判断_类别();
    标记(UI_植物, 类别 == 图鉴类别::植物);
    标记(UI_技能, 类别 == 图鉴类别::技能);
    标记(UI_装备, 类别 == 图鉴类别::装备);
    标记(UI_僵尸, 类别 == 图鉴类别::僵尸);

    if (engine::Text* t = UI_名字.get()) t->setText(页.名字);
    if (engine::Text* t = UI_简介.get()) t->setText(页.简介);
    if (engine::Text* t = UI_种族.get()) {
        if (engine::Transform* 行 = t->transform().parent()) 行->gameObject().setActive(!页.种族.empty());
        t->setText(页.种族);
    }
    设置行(UI_生命值, 页.生命值);
    设置行(UI_防具, 页.防具);
    设置行(UI_护甲, 页.护甲);
    设置行(UI_攻击力, 页.攻击力);
    设置行(UI_攻击间隔, 页.攻击间隔);
    设置行(UI_射程, 页.射程, 1);
    设置行(UI_速度, 页.速度);
    设置行(UI_阳光, 页.阳光);
    设置行(UI_叶绿素, 页.叶绿素);
    设置行(UI_冷却, 页.冷却);

    // The rows shown, in reading order, two a line.
    int 序 = 0;
    for (const engine::Ref<engine::Text>* 值 : {&UI_种族, &UI_生命值, &UI_防具, &UI_护甲, &UI_攻击力, &UI_攻击间隔, &UI_射程, &UI_速度, &UI_阳光, &UI_叶绿素, &UI_冷却}) {
        engine::Text* t = 值->get();
        engine::Transform* 行 = t ? t->transform().parent() : nullptr;
        if (!行 || !行->gameObject().activeSelf()) continue;
        if (auto* w = 行->gameObject().getComponent<engine::Widget>()) w->anchoredPosition = {(序 % 2) * 属性_行距.x, (序 / 2) * 属性_行距.y};
        ++序;
    }
    // The intro follows the rows, down to where it always ended.
    engine::Text* 简介 = UI_简介.get();
    // The value's parent is its row, and the row's parent is the area that holds them all.
    const engine::Transform* 行区 = UI_生命值 ? UI_生命值->transform().parent() : nullptr;
    const engine::Widget* 区 = 行区 && 行区->parent() ? 行区->parent()->gameObject().getComponent<engine::Widget>() : nullptr;
    if (简介 && 区) {
        // Remembered once, before the first move. Measured anew each time, a height cut to 0 below
        // would shift the bottom for good.
        if (!简介底_) 简介底_ = 简介->anchoredPosition.y + 简介->size.y;
        // Rounds up to whole lines: five rows take three.
        简介->anchoredPosition.y = 区->anchoredPosition.y + static_cast<float>((序 + 1) / 2) * 属性_行距.y + 12;
        简介->size.y = std::max(0.0f, *简介底_ - 简介->anchoredPosition.y);
    }

    // The figure: its skeleton when it has one, else the card's picture.
    engine::SkeletonAnimation* 骨骼 = UI_骨骼.get();
    // "walk" alone is not enough, because the fallback below knows only "stand" and "attack".
    const bool 有骨骼 = 骨骼 && 页.骨骼 && (!动画名(页.骨骼, "stand").empty() || !动画名(页.骨骼, "attack").empty());
    if (骨骼) {
        骨骼->gameObject().setActive(有骨骼);
        if (有骨骼) {
            骨骼->setSkeleton(页.骨骼);
            // The slot belongs to the skeleton just set, so the gear goes on after the switch.
            if (!页.外观槽.empty()) 骨骼->setSlotDisplay(页.外观槽, 页.外观显示);
            if (auto* 视图 = 骨骼->gameObject().getComponent<engine::SkeletonView>()) 视图->mirror = 页.面向左;
        }
    }
    if (engine::Image* 图 = UI_图像.get()) {
        图->gameObject().setActive(!有骨骼 && 页.图像);
        图->setPicture(页.图像);
    }
    // When null, 动画名 answers "" for every state, so the animation buttons are all hidden and
    // nothing is played.
    const engine::SkeletonData* 数据 = 有骨骼 ? 页.骨骼 : nullptr;
    // A kind without the chosen animation (a skill that only swings) shows what it has.
    if (动画名(数据, 状态_动画).empty()) 状态_动画 = 动画名(数据, "stand").empty() ? "attack" : "stand";
    // The buttons of the animations the kind has, side by side from the first one's place.
    std::optional<engine::Vec2> 位置;
    float 间距 = 0;
    if (engine::Widget* 首 = UI_站立 ? UI_站立->getComponent<engine::Widget>() : nullptr) {
        位置 = engine::Vec2{0, 首->anchoredPosition.y};
        // The first button's width serves for all: at 100 wide they stand at 0, 116 and 232, and
        // without "walk" the attack button moves up to 116.
        间距 = 首->size.x + 16;
    }
    for (const auto& [按钮, 状态] : {std::pair{&UI_站立, "stand"}, std::pair{&UI_行走, "walk"}, std::pair{&UI_攻击, "attack"}}) {
        engine::GameObject* o = 按钮->get();
        if (!o) continue;
        const bool 有 = !动画名(数据, 状态).empty();
        o->setActive(有);
        标记(*按钮, 状态_动画 == 状态);
        if (!有 || !位置) continue;
        if (auto* w = o->getComponent<engine::Widget>()) w->anchoredPosition = *位置;
        位置->x += 间距;
    }
    // The fallback above has made sure that this name exists.
    if (数据 && 骨骼) 骨骼->play(0, 动画名(数据, 状态_动画));
}

void Data_UI_图鉴::更新_动画() {
    // An attack plays once in battle; here it plays again and again.
    engine::SkeletonAnimation* 骨骼 = UI_骨骼.get();
    if (!骨骼 || !骨骼->data() || !骨骼->gameObject().activeInHierarchy() || !骨骼->isComplete(0)) return;
    if (const std::string 名 = 动画名(骨骼->data(), 状态_动画); !名.empty()) 骨骼->play(0, 名);
}

void Data_UI_图鉴::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!UI_条目列表) {
        problems.push_back({"UI_条目列表", "the almanac needs the object that holds its entries"});
        // The checks below need the list object, whose name goes into the message.
        return;
    }
    if (判断_条目().empty()) problems.push_back({"UI_条目列表", "object '" + UI_条目列表->name() + "' holds no almanac entry (Data_图鉴条目)"});
    if (UI_骨骼 && !UI_骨骼->gameObject().getComponent<engine::SkeletonView>())
        problems.push_back({"UI_骨骼", "the almanac's skeleton is shown by a SkeletonView on its object; without one it would stand in the world"});
}

}  // namespace game
