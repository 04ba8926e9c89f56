#include "combat/output.h"

#include <algorithm>

#include "combat/damage_message.h"
#include "combat/heal_message.h"
#include "combat/unit_record.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"

namespace game {
namespace {

struct 状态项 {
    std::string_view 名字;
    float Data_单位主属性::*计时;
};

// The names 输出_状态 understands. The giant's rage and the two buff stack
// counts are written by their owners directly.
constexpr 状态项 k状态表[] = {
    {"受伤", &Data_单位主属性::状态_受伤},
    {"晕厥", &Data_单位主属性::状态_晕厥},
    {"中毒_除草剂", &Data_单位主属性::状态_中毒_除草剂},
    {"水壶", &Data_单位主属性::状态_水壶},
    {"绿化带", &Data_单位主属性::状态_Buff_绿化带},
    {"旗帜", &Data_单位主属性::状态_旗帜},
};

// A clip already playing this many times is not started again.
constexpr int k同音上限 = 7;

}  // namespace

void 输出::输出_伤害(engine::GameObject* 攻击目标, engine::GameObject* 攻击者, float 伤害值, float 力度, float 击退, float 方向, 伤害_属性类型 伤害类型_属性类型, 伤害_弹药类型 伤害类型_弹药类型, float 破甲比例, float 防具穿透) {
    if (!攻击目标 || 攻击目标->destroyed()) return;
    static const engine::MethodId k消息("事件响应_伤害");
    const 伤害参数 A{攻击目标, 攻击者, 伤害值, 力度, 击退, 方向, 伤害类型_属性类型, 伤害类型_弹药类型, 破甲比例, 防具穿透};
    Data_单位主属性* 记录 = 攻击目标->getComponent<Data_单位主属性>();
    // Saved and restored so a hit sent to the same unit from inside this one
    // (a counter-strike) does not lose the outer hit's arrival state.
    Data_单位主属性::到达状态 外层;
    if (记录) {
        外层 = 记录->到达状态_;
        记录->到达状态_ = 记录->记录到达状态(A);
    }
    攻击目标->sendMessage(k消息, engine::MethodArg::of(A));
    // The record's memory lives until the end of the frame even if the unit was destroyed.
    if (记录) 记录->到达状态_ = 外层;
}

void 输出::输出_治疗(engine::GameObject* 治疗目标, engine::GameObject* 治疗者, float 治疗值) {
    if (!治疗目标 || 治疗目标->destroyed()) return;
    static const engine::MethodId k消息("事件响应_治疗");
    const 治疗参数 A{治疗目标, 治疗者, 治疗值};
    治疗目标->sendMessage(k消息, engine::MethodArg::of(A));
}

void 输出::输出_状态(Data_单位主属性* 目标, std::string_view 状态, float 状态时间) {
    if (!目标) return;
    if (状态 == "中毒_除草剂" && 目标->属性_免疫中毒) return;
    for (const 状态项& 项 : k状态表)
        if (项.名字 == 状态) {
            float& 计时 = 目标->*项.计时;
            计时 = std::max(计时, 状态时间);  // a NaN time keeps the running one
            return;
        }
}

void 输出::输出_音效(const engine::AudioClip* 声音) {
    engine::Scene* s = engine::Scene::current();
    if (!声音 || !s) return;
    const std::vector<engine::GameObject*> 已有 = s->findAllWithTag("音效");
    engine::GameObject* 新 = s->createObject("音效");
    新->setTag("音效");
    auto* 音源 = 新->addComponent<engine::AudioSource>();
    音源->volume = engine::settings().getFloat("设置_音效", 1) * 0.5f;
    音源->clip.name = 声音->name();
    音源->clip.ptr = 声音;
    音源->play();
    int 同音 = 0;
    for (engine::GameObject* o : 已有) {
        const engine::AudioSource* 其他 = o->getComponent<engine::AudioSource>();
        if (其他 && 其他->clip.get() == 声音 && ++同音 > k同音上限) {
            s->destroy(新);
            return;
        }
    }
    s->destroy(新, std::max(0.0f, 声音->length()));
}

void 输出::输出_阵营_单位(Data_单位主属性* 目标, int 阵营) {
    if (!目标 || (阵营 != 1 && 阵营 != 2)) return;
    目标->判断_阵营 = 阵营;
    目标->gameObject().setLayer(层(阵营 == 1 ? 单位_阵营::单位阵营1 : 单位_阵营::单位阵营2));
}

void 输出::输出_阵营_近战碰撞(engine::Transform* 目标, int 阵营) {
    if (!目标 || (阵营 != 1 && 阵营 != 2)) return;
    目标->gameObject().setLayer(层(阵营 == 1 ? 单位_阵营::近战碰撞阵营1 : 单位_阵营::近战碰撞阵营2));
}

}  // namespace game
