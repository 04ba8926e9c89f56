#pragma once

#include <optional>
#include <string>
#include <vector>

#include "front_end/almanac_entry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace engine {
class Image;
class Selectable;
class SkeletonAnimation;
class SkeletonView;
class Text;
}  // namespace engine

namespace game {

// The almanac (图鉴): every plant, skill, gear and zombie kind, one a page,
// in the order of its list. A page shows the kind's skeleton playing its
// stand, walk or attack (its buttons; the card's picture for a kind without a
// skeleton), its name and intro, and its statistics read from its template
// and its card as the data sets them now. The same panel is a scene of its
// own (back loads 属性_返回场景) and an overlay over the card choice (back
// hides it, so the cards chosen so far stay).
class Data_UI_图鉴 : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_UI_图鉴, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_UI_图鉴>& c);

    std::string 属性_返回场景;                       // "": back closes the panel
    engine::ObjectRef UI_条目列表;                   // its Data_图鉴条目 children are the pages
    engine::Ref<engine::SkeletonAnimation> UI_骨骼;  // on a SkeletonView
    engine::Ref<engine::Image> UI_图像;              // the card's picture, for a kind without a skeleton
    engine::Ref<engine::Text> UI_名字;
    engine::Ref<engine::Text> UI_简介;
    engine::Ref<engine::Text> UI_页码;  // "3 / 33"
    // Value texts of the statistic rows; a row is the value's parent, shown
    // only when the kind has the statistic, and laid out in reading order.
    engine::Ref<engine::Text> UI_种族;
    engine::Ref<engine::Text> UI_生命值;
    engine::Ref<engine::Text> UI_防具;
    engine::Ref<engine::Text> UI_护甲;
    engine::Ref<engine::Text> UI_攻击力;
    engine::Ref<engine::Text> UI_攻击间隔;
    engine::Ref<engine::Text> UI_射程;
    engine::Ref<engine::Text> UI_速度;
    engine::Ref<engine::Text> UI_阳光;
    engine::Ref<engine::Text> UI_叶绿素;
    engine::Ref<engine::Text> UI_冷却;
    // The animation buttons (hidden when the skeleton lacks the animation)
    // and the chapter tabs; a child "选中" of each marks the current one.
    engine::ObjectRef UI_站立;
    engine::ObjectRef UI_行走;
    engine::ObjectRef UI_攻击;
    engine::ObjectRef UI_植物;
    engine::ObjectRef UI_技能;
    engine::ObjectRef UI_装备;
    engine::ObjectRef UI_僵尸;
    engine::Ref<engine::Selectable> UI_上一页;
    engine::Ref<engine::Selectable> UI_下一页;
    engine::ObjectRef UI_滑动区;      // a swipe across it turns the page
    float 属性_滑动距离 = 80;         // logical pixels across, more than down
    float 属性_格宽 = 1.65f;          // world units of one board column: reach and speed in cells
    engine::Vec2 属性_行距{300, 44};  // statistic rows: two a line
    int 状态_页码 = 0;                // from 0
    std::string 状态_动画 = "stand";  // "stand", "walk" or "attack"

    void 事件_打开();
    void 事件_返回();
    void 事件_上一页();
    void 事件_下一页();
    // Bound to the tabs with a 图鉴类别: the chapter's first page.
    void 事件_类别(int 类别);
    // Bound to the animation buttons with a state.
    void 事件_动画(std::string 状态);
    // The figure's next animation it has, after the one playing (a tap on it).
    void 事件_下一个动画();

    // The pages, in list order.
    std::vector<const Data_图鉴条目*> 判断_条目() const;
    int 判断_页数() const { return static_cast<int>(判断_条目().size()); }

    // Per frame, in this order.
    void 更新_滑动();
    void 更新_页面();
    void 更新_动画();

    void update() override;
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    void 显示(const Data_图鉴条目& 条目);
    void 翻到(int 页码);
    bool 需要刷新_ = true;
    std::optional<float> 简介底_;
    std::optional<engine::Vec2> 滑动起点_;  // the intro's lower edge as the data placed it
};

}  // namespace game
