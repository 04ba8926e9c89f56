#pragma once

#include <string>
#include <vector>

#include "cards_ui/card_frame_image.h"
#include "cards_ui/card_link.h"
#include "cards_ui/card_type.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/data/template.h"
#include "platform/data/template_check.h"
#include "platform/render/picture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Data_单位主属性;
class Manager_UI管理器;

// A card: a button in one of three frames. In the catalogue (选择卡牌框) it
// carries its data and is copied into a slot when chosen; a carried slot
// (携带卡牌框) holds such a copy until the battle starts; a battle card
// (战斗卡牌框) cools down, is paid for and is used on the map cells, which test
// it and hand it their taps. The standing shovel button (属性_铲子) is a card
// too. The battle UI manager holds the selected card and the last used one.
class Data_UI_卡牌 : public 接口_卡牌, public engine::TemplateCheck {
    ENGINE_COMPONENT(Data_UI_卡牌, 接口_卡牌)
public:
    static void describe(engine::ClassBuilder<Data_UI_卡牌>& c);

    using 单位列表 = std::vector<engine::Ref<Data_单位主属性>>;

    engine::Ref<engine::Text> UI_阳光花费显示;
    engine::Ref<engine::Text> UI_叶绿素花费显示;
    engine::Ref<engine::Image> UI_图像_单位显示;
    engine::Ref<engine::Image> UI_图像_冷却遮罩;  // filled over the part still cooling down
    engine::Ref<engine::Image> UI_图像_选择遮罩;  // greys the card when held or not usable now
    engine::Ref<engine::Image> UI_图像_选择显示;
    // A battle card: the one held. A catalogue card: copied into a slot.
    bool 状态_选中 = false;
    std::string 卡牌介绍_名字;
    std::string 卡牌介绍_名字_En;
    std::string 卡牌介绍_生命值;
    std::string 卡牌介绍_攻击力;
    std::string 卡牌介绍_破甲;
    std::string 卡牌介绍_护甲;
    std::string 卡牌介绍_冷却;
    std::string 卡牌介绍_攻速;
    std::string 卡牌介绍_种族;
    std::string 卡牌介绍_种族_En;
    std::string 卡牌介绍_伤害;
    std::string 卡牌介绍_伤害_En;
    std::string 卡牌介绍_简介;
    std::string 卡牌介绍_简介_En;
    // 0 unsuited, 1 neutral, 2 favoured: only choose the cell's plant icon.
    int 地形适性_土地 = 0;
    int 地形适性_沙漠 = 0;
    int 地形适性_雪地 = 0;
    int 地形适性_石头 = 0;
    std::string 属性_单位名字;  // the key of special cards ("豌豆战士", "冰柜"...)
    类型_卡牌类型 属性_卡牌类型 = 类型_卡牌类型::种植;
    engine::PictureRef 属性_单位图像;
    engine::TemplateRef 属性_单位;  // absent in an empty slot
    int 属性_阳光花费 = 0;
    int 属性_叶绿素花费 = 0;
    float 属性_冷却_上限 = 0;  // seconds of game time from use to ready
    float 属性_冷却 = 0;       // counts up to the limit; ready when there
    int 属性_阵营 = 1;         // a slot's own; never copied
    bool 属性_铲子 = false;    // the standing shovel button: a click only selects it
    bool 属性_战斗卡牌框 = false;
    bool 属性_携带卡牌框 = false;
    bool 属性_选择卡牌框 = false;
    bool 属性_无法使用 = false;  // passive cards: never used, costs shown as "-"
    bool 属性_立即使用 = false;  // a click uses it at once (the freezer)
    卡牌框类型 属性_卡牌框图像类型 = 卡牌框类型::无;
    int 属性_关联卡牌编号 = -1;  // a slot: which catalogue card it copies
    bool 种植_地面 = false;
    bool 种植_水中 = false;
    bool 种植_空中 = false;
    bool 种植_所有 = false;
    bool 种植_普通 = false;
    bool 种植_外壳 = false;
    bool 种植_底座 = false;
    bool 种族_工具 = false;  // tool cards share one cooldown
    // Shown in place of the cost rows on a card that is never used on the
    // board (a passive): a cost that does not apply is not shown.
    engine::ObjectRef UI_被动标记;

    // Bound to the card's button: intro, battle, return, choose and shovel
    // blocks, tested in that order on the same click.
    void 事件_点击();
    // Pays, restarts the cooldown and acts by type at 位置 (a cell's centre;
    // the zero point for instant use) on 单位集 (the cell's units; null for
    // instant use). Returns the unit it planted, if any, so the cell can list
    // it before the physics reports it.
    Data_单位主属性* 事件_使用(engine::Vec2 位置, const 单位列表* 单位集);
    // Selects or deselects this card, keeping the manager's selection in step.
    void 事件_更改选中状态(bool B);

    // Per frame, in this order.
    void 更新_属性();
    void 更新_显示();

    bool 判断_冷却完成() const { return 属性_冷却 >= 属性_冷却_上限; }

    // 接口_卡牌.
    const std::string& 判断_单位名字() const override { return 属性_单位名字; }
    void 设置_战斗卡牌() override;

    void awake() override;
    void start() override;
    void update() override;
    // An equipment card names a piece and attaches that piece: otherwise the
    // cell never takes it, or the piece falls off the moment it is put on.
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    void 点击_介绍(Manager_UI管理器& 管理器);
    void 点击_战斗(Manager_UI管理器* 管理器);
    void 点击_返还(Manager_UI管理器& 管理器);
    void 点击_选择(Manager_UI管理器& 管理器);
    void 复制到(Data_UI_卡牌& 卡槽) const;
    void 清空();
    void 沙盒_清空输入(Manager_UI管理器& 管理器);
    void 沙盒_填入输入(Manager_UI管理器& 管理器);
    void 沙盒_修改单位(Manager_UI管理器& 管理器, Data_单位主属性& 单位) const;
    void 沙盒_修改技能(Manager_UI管理器& 管理器, engine::GameObject& 技能) const;
    Data_单位主属性* 使用_种植(engine::Vec2 位置, Manager_UI管理器* 管理器);
    void 使用_铲除(engine::Vec2 位置, const 单位列表* 单位集, Manager_UI管理器* 管理器);
    void 使用_升级(Data_单位主属性* 新单位, const 单位列表* 单位集);
    void 使用_技能(engine::Vec2 位置, Manager_UI管理器* 管理器);
    void 使用_装备(engine::Vec2 位置, const 单位列表* 单位集, Manager_UI管理器* 管理器);

    // Where the card's rect sits when not held; the held card is drawn lifted.
    engine::Vec2 基准位置_;
    bool 有基准位置_ = false;
};

}  // namespace game
