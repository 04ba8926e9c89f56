#pragma once

#include <optional>
#include <vector>

#include "cards_ui/card_filter_type.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/load_context.h"
#include "platform/core/ref.h"
#include "platform/data/template.h"
#include "platform/render/picture.h"

namespace engine {
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class Data_UI_选项框;
class 接口_卡牌;

// The one object of a battle screen between the player and the board: the
// purse, the selected card, the card-choice screen, the option boxes that set
// the game speed, the display and volume settings, the defeat screen and the
// sandbox controls. Every frame it drops sky sun, routes the pointer to
// pickups, cells and units, and turns the option boxes into the game speed.
// Its event methods are bound to the scene's widgets.
class Manager_UI管理器 : public engine::Component {
    ENGINE_COMPONENT(Manager_UI管理器, engine::Component)
public:
    static void describe(engine::ClassBuilder<Manager_UI管理器>& c);

    using 音效列表 = std::vector<engine::ResourceRef<engine::AudioClip>>;

    // The instance, set when its object is created.
    static inline engine::Ref<Manager_UI管理器> GetManager;

    engine::Ref<Data_UI_选项框> 选项_暂停;
    engine::Ref<Data_UI_选项框> 选项_加速;
    engine::Ref<Data_UI_选项框> 选项_菜单;  // while selected the board ignores the pointer
    engine::Ref<engine::Text> UI_阳光显示;
    engine::Ref<engine::Text> UI_叶绿素显示;
    engine::ObjectRef UI_选择卡牌框;  // parent of the catalogue cards
    engine::ObjectRef UI_携带卡牌框;  // parent of the card slots
    engine::ObjectRef UI_选卡界面;
    engine::ObjectRef UI_卡牌介绍;
    engine::ObjectRef UI_菜单栏;
    engine::ObjectRef UI_失败界面;
    engine::Ref<engine::Toggle> UI_选项框_显示生命值;
    engine::Ref<engine::Toggle> UI_选项框_显示伤害;
    engine::Ref<engine::Toggle> UI_选项框_显示种植;
    engine::Ref<engine::Toggle> UI_选项框_显示效果;
    engine::Ref<engine::Slider> UI_滑动条_音效;
    engine::Ref<engine::Slider> UI_滑动条_音乐;
    engine::Ref<engine::Image> 卡牌介绍_图像;
    engine::Ref<engine::Text> 卡牌介绍_名字;
    engine::Ref<engine::Text> 卡牌介绍_生命值;
    engine::Ref<engine::Text> 卡牌介绍_攻击力;
    engine::Ref<engine::Text> 卡牌介绍_破甲;
    engine::Ref<engine::Text> 卡牌介绍_护甲;
    engine::Ref<engine::Text> 卡牌介绍_冷却;
    engine::Ref<engine::Text> 卡牌介绍_攻速;
    engine::Ref<engine::Text> 卡牌介绍_种族;
    engine::Ref<engine::Text> 卡牌介绍_伤害;
    engine::Ref<engine::Text> 卡牌介绍_简介;
    engine::ObjectRef 卡牌筛选_UI;  // parent of the filter boxes
    卡牌筛选类型 卡牌筛选_当前类型 = 卡牌筛选类型::全部;
    int 属性_阳光 = 0;
    int 属性_叶绿素 = 0;
    bool 属性_初始化UI = false;  // before it, the save handlers do nothing
    bool 状态_开始战斗 = false;
    bool 状态_点击事件 = false;  // a cell used this tap; the next click volume clears it
    bool 状态_失败 = false;
    bool 状态_胜利 = false;  // set by the spawner's victory: no sky sun after it
    float 天降阳光_时间 = 0;      // game time since the last sky sun
    float 天降阳光_时间上限 = 0;  // seconds of game time between sky suns
    engine::PictureRef 图标_种植;
    engine::PictureRef 图标_铲除;
    音效列表 音效_种植;
    音效列表 音效_铲除;
    engine::TemplateRef 物体_阳光;
    engine::Ref<接口_卡牌> 卡牌_选中卡牌;
    engine::Ref<接口_卡牌> 卡牌_上一张使用卡牌;
    bool 沙盒_沙盒模式 = false;
    engine::Ref<engine::Toggle> 沙盒_选项框_阵营1;
    engine::Ref<engine::Toggle> 沙盒_选项框_阵营2;
    engine::Ref<engine::Toggle> 沙盒_选项框_方向右;
    engine::Ref<engine::Toggle> 沙盒_选项框_方向左;
    engine::Ref<engine::InputField> 沙盒_输入框_生命值;
    engine::Ref<engine::InputField> 沙盒_输入框_防御;
    engine::Ref<engine::InputField> 沙盒_输入框_防具生命值;
    engine::Ref<engine::InputField> 沙盒_输入框_防具防御;
    engine::Ref<engine::InputField> 沙盒_输入框_攻击力;
    engine::Ref<engine::InputField> 沙盒_输入框_经验值;
    bool 被动技能_绿化带 = false;
    bool 被动技能_晋升 = false;

    // Per frame, in this order.
    void 更新_天降阳光();
    void 更新_玩家操作();
    void 更新_选项();
    // At start: the settings widgets from the stored settings.
    void 初始化_UI();

    // Bound to widgets of the scene.
    void 更新_UI_选项框();
    void 更新_UI_选项框_沙盒(const engine::ObjectRef& T);
    void 事件_重新开始();
    void 事件_下一关();
    void 事件_场景切换(std::string S);
    // Does nothing: the back buttons switch to the menu scene by name.
    void 事件_返回主菜单();
    void 事件_开启对话框(const engine::ObjectRef& Obj);
    void 事件_关闭对话框(const engine::ObjectRef& Obj);
    void 事件_开始战斗();

    // A sandbox field's number; nothing when it is empty or holds no number
    // (then the field is shown invalid, so the player sees it was ignored).
    static std::optional<float> 判断_沙盒数值(engine::InputField* 输入框);

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
