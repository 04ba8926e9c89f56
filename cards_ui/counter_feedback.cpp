/*
 * Tracks pickups on their way to a counter. 事件_出发 adds an entry with an optional picture; each
 * update moves the pictures along with their pickups, and an entry whose pickup is gone goes
 * through 到达, which restarts the pulse and the "+value" timers. Those timers then run down in the
 * same update.
 */
#include "cards_ui/counter_feedback.h"

#include <algorithm>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr float k脉冲时长 = 0.35f;  // seconds
constexpr float k脉冲幅度 = 0.35f;  // extra scale at the start of the pulse
constexpr float k增量时长 = 0.9f;   // seconds the "+value" shows
constexpr float k增量升高 = 18;     // logical pixels it rises

}  // namespace

void Data_UI_计数器反馈::describe(engine::ClassBuilder<Data_UI_计数器反馈>& c) {
    using M = Data_UI_计数器反馈;
    c.field("UI_数值", &M::UI_数值);
    c.field("UI_增量", &M::UI_增量);
    c.field("属性_飞行尺寸", &M::属性_飞行尺寸);
}

Data_UI_计数器反馈* Data_UI_计数器反馈::of(const engine::Text* 计数器) {
    return 计数器 ? 计数器->gameObject().getComponent<Data_UI_计数器反馈>() : nullptr;
}

void Data_UI_计数器反馈::事件_出发(engine::GameObject& 拾取物, int 值, const engine::Picture* 图) {
    飞行 f;
    f.拾取物 = engine::ObjectRef(&拾取物);
    f.值 = 值;
    // The picture rides on the screen canvas above every earlier widget.
    engine::Canvas* 画布 = UI_数值 ? UI_数值->canvas() : nullptr;
    if (画布 && 图) {
        engine::GameObject* o = scene().createObject("飞行拾取物", &画布->transform());
        auto* image = o->addComponent<engine::Image>();
        image->anchorMin = image->anchorMax = {0, 0};
        image->pivot = {0.5f, 0.5f};
        image->size = {属性_飞行尺寸, 属性_飞行尺寸};
        image->raycastTarget = false;
        image->setPicture(图);
        // Parked far off the canvas until the next update places it, so it does not flash in the
        // corner.
        image->anchoredPosition = {-1000, -1000};
        f.图 = engine::Ref<engine::Image>(image);
    }
    // Stored even without a picture, so the value still counts as on the way and still arrives.
    飞行_.push_back(f);
}

// An entry whose pickup is gone drops out of the sum at once, even before update erases it.
int Data_UI_计数器反馈::判断_在途() const {
    int n = 0;
    for (const 飞行& f : 飞行_)
        if (f.拾取物) n += f.值;
    return n;
}

void Data_UI_计数器反馈::update() {
    const float dt = scene().time().deltaTime;
    const engine::Camera* 镜头 = engine::Camera::mainIn(scene());
    const engine::Vec2 终点 = UI_数值 ? UI_数值->canvasRect().center() : engine::Vec2{};
    for (飞行& f : 飞行_) {
        engine::GameObject* 物 = f.拾取物.get();
        engine::Image* 图 = f.图.get();
        if (!物) {
            // The pickup reached the counter (its flight destroys it there).
            if (图) scene().destroy(&图->gameObject());
            到达(f.值);
            continue;
        }
        if (!图 || !镜头) continue;
        const engine::Vec2 p = 镜头->worldToScreen(物->transform().position());
        图->anchoredPosition = p;
        // Shrinks towards the counter's icon size on the way in.
        const float 近 = std::clamp(engine::distance(p, 终点) / 300.0f, 0.0f, 1.0f);
        // Full size from 300 pixels away; with size 64, 150 pixels gives 52.8 and the counter
        // itself 41.6.
        const float 尺寸 = 属性_飞行尺寸 * (0.65f + 0.35f * 近);
        图->size = {尺寸, 尺寸};
    }
    // Erased after the loop, so its iterators stay valid and an arrival is not counted again next
    // frame.
    飞行_.erase(std::remove_if(飞行_.begin(), 飞行_.end(), [](const 飞行& f) { return !f.拾取物; }), 飞行_.end());

    if (engine::Text* 数值 = UI_数值.get()) {
        脉冲_ = std::max(0.0f, 脉冲_ - dt);
        const float k = 1 + k脉冲幅度 * (脉冲_ / k脉冲时长);
        数值->transform().setLocalScale({k, k});
    }
    if (engine::Text* 增量 = UI_增量.get()) {
        // The resting place is taken once, before the first offset; reading it later would make
        // the rise pile up.
        if (!有基准_) {
            增量基准_ = 增量->anchoredPosition;
            有基准_ = true;
        }
        增量时间_ = std::max(0.0f, 增量时间_ - dt);
        // The sum restarts only when the label has run out: 25 and another 25 half a second later
        // show "+50".
        if (增量时间_ <= 0) 增量值_ = 0;
        增量->gameObject().setActive(增量时间_ > 0);
        const float 过去 = 1 - 增量时间_ / k增量时长;
        增量->anchoredPosition = 增量基准_ + engine::Vec2{0, -k增量升高 * 过去};
        engine::Color c = 增量->color;
        // Opaque until the last third of the time, then fading: 0.15 of 0.9 seconds left gives
        // alpha 0.5.
        c.a = std::min(1.0f, 3 * (1 - 过去));
        增量->setColor(c);
    }
}

void Data_UI_计数器反馈::到达(int 值) {
    脉冲_ = k脉冲时长;
    // Arrivals close together add up in one "+value".
    增量值_ += 值;
    增量时间_ = k增量时长;
    if (engine::Text* 增量 = UI_增量.get()) 增量->setText("+" + std::to_string(增量值_));
}

}  // namespace game
