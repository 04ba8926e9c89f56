/*
 * Runs the battle as a small state machine driven by update. A countdown leads to 更新_波数, which
 * opens the next wave; 更新_刷怪 then releases its zombies until the wave's counts are used up, and
 * the pause becomes the new countdown. After the last wave the countdown stays at or below zero,
 * so 更新_波数 is reached every frame and looks for victory instead. The counts are both timetable and
 * progress: releasing a zombie lowers them in place. checkTemplate stands apart and judges the
 * timetable before play.
 */
#include "waves/spawner.h"

#include <algorithm>
#include <string>

#include "cards_ui/battle_ui_manager.h"
#include "combat/game_manager.h"
#include "combat/unit_record.h"
#include "platform/ads/ad_service.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"

namespace game {

namespace {

using 刷 = Data_刷怪器;

// These four tables turn kind k into its numbered field at index k - 1, so the order of entries
// matters. If k敌人种类 grows, each table needs the new entry, or the added places hold null member
// pointers.
constexpr std::array<std::vector<int> 刷::*, 刷::k敌人种类> k数量 = {&刷::数量1, &刷::数量2, &刷::数量3, &刷::数量4, &刷::数量5, &刷::数量6, &刷::数量7, &刷::数量8, &刷::数量9, &刷::数量10};
constexpr std::array<engine::TemplateRef 刷::*, 刷::k敌人种类> k物体 = {&刷::物体_敌人1, &刷::物体_敌人2, &刷::物体_敌人3, &刷::物体_敌人4, &刷::物体_敌人5, &刷::物体_敌人6, &刷::物体_敌人7, &刷::物体_敌人8, &刷::物体_敌人9, &刷::物体_敌人10};
constexpr std::array<std::vector<float> 刷::*, 刷::k敌人种类> k间隔 = {&刷::刷怪时间_敌人1, &刷::刷怪时间_敌人2, &刷::刷怪时间_敌人3, &刷::刷怪时间_敌人4, &刷::刷怪时间_敌人5, &刷::刷怪时间_敌人6, &刷::刷怪时间_敌人7, &刷::刷怪时间_敌人8, &刷::刷怪时间_敌人9, &刷::刷怪时间_敌人10};
constexpr std::array<float 刷::*, 刷::k敌人种类> k计时 = {&刷::刷怪时间1, &刷::刷怪时间2, &刷::刷怪时间3, &刷::刷怪时间4, &刷::刷怪时间5, &刷::刷怪时间6, &刷::刷怪时间7, &刷::刷怪时间8, &刷::刷怪时间9, &刷::刷怪时间10};

// k must lie in 1..k敌人种类, as the result is used as an index without a check.
size_t 序(int k) {
    return static_cast<size_t>(k - 1);
}

// Wave w's entry, or nothing when the list does not reach it.
template <class T>
const T* 项(const std::vector<T>& 列表, int w) {
    // w is tested against 1 before the cast, which would turn a negative number into a huge one.
    // Wave 15 of a 14-entry list gives null, as does wave 0.
    return w >= 1 && static_cast<size_t>(w) <= 列表.size() ? &列表[static_cast<size_t>(w - 1)] : nullptr;
}

}  // namespace

// These strings are the names by which data sets the fields, and checkTemplate uses the same ones
// in its problems, so they must stay in step.
void Data_刷怪器::describe(engine::ClassBuilder<Data_刷怪器>& c) {
    c.field("WinPanl", &刷::WinPanl);
    c.field("位置_刷怪点配置", &刷::位置_刷怪点配置);
    c.field("位置_刷怪点", &刷::位置_刷怪点);
    c.field("数量1", &刷::数量1);
    c.field("数量2", &刷::数量2);
    c.field("数量3", &刷::数量3);
    c.field("数量4", &刷::数量4);
    c.field("数量5", &刷::数量5);
    c.field("数量6", &刷::数量6);
    c.field("数量7", &刷::数量7);
    c.field("数量8", &刷::数量8);
    c.field("数量9", &刷::数量9);
    c.field("数量10", &刷::数量10);
    c.field("物体_敌人1", &刷::物体_敌人1);
    c.field("物体_敌人2", &刷::物体_敌人2);
    c.field("物体_敌人3", &刷::物体_敌人3);
    c.field("物体_敌人4", &刷::物体_敌人4);
    c.field("物体_敌人5", &刷::物体_敌人5);
    c.field("物体_敌人6", &刷::物体_敌人6);
    c.field("物体_敌人7", &刷::物体_敌人7);
    c.field("物体_敌人8", &刷::物体_敌人8);
    c.field("物体_敌人9", &刷::物体_敌人9);
    c.field("物体_敌人10", &刷::物体_敌人10);
    c.field("刷怪时间_敌人1", &刷::刷怪时间_敌人1);
    c.field("刷怪时间_敌人2", &刷::刷怪时间_敌人2);
    c.field("刷怪时间_敌人3", &刷::刷怪时间_敌人3);
    c.field("刷怪时间_敌人4", &刷::刷怪时间_敌人4);
    c.field("刷怪时间_敌人5", &刷::刷怪时间_敌人5);
    c.field("刷怪时间_敌人6", &刷::刷怪时间_敌人6);
    c.field("刷怪时间_敌人7", &刷::刷怪时间_敌人7);
    c.field("刷怪时间_敌人8", &刷::刷怪时间_敌人8);
    c.field("刷怪时间_敌人9", &刷::刷怪时间_敌人9);
    c.field("刷怪时间_敌人10", &刷::刷怪时间_敌人10);
    c.field("刷怪时间1", &刷::刷怪时间1);
    c.field("刷怪时间2", &刷::刷怪时间2);
    c.field("刷怪时间3", &刷::刷怪时间3);
    c.field("刷怪时间4", &刷::刷怪时间4);
    c.field("刷怪时间5", &刷::刷怪时间5);
    c.field("刷怪时间6", &刷::刷怪时间6);
    c.field("刷怪时间7", &刷::刷怪时间7);
    c.field("刷怪时间8", &刷::刷怪时间8);
    c.field("刷怪时间9", &刷::刷怪时间9);
    c.field("刷怪时间10", &刷::刷怪时间10);
    c.field("时间点_一大波攻势", &刷::时间点_一大波攻势);
    c.field("时间点_最后一波", &刷::时间点_最后一波);
    c.field("波数", &刷::波数);
    c.field("波数_上限", &刷::波数_上限);
    c.field("波数_时间", &刷::波数_时间);
    c.field("波数_每波时间", &刷::波数_每波时间);
    c.field("状态_刷怪状态", &刷::状态_刷怪状态);
    c.field("状态_初始刷怪时间", &刷::状态_初始刷怪时间);
    c.field("a", &刷::a);
    c.method("更新_刷怪", &刷::更新_刷怪);
    c.method("事件_重置刷怪点", &刷::事件_重置刷怪点);
}

std::vector<int>& Data_刷怪器::数量(int k) {
    return this->*k数量[序(k)];
}
const std::vector<int>& Data_刷怪器::数量(int k) const {
    return this->*k数量[序(k)];
}
const engine::TemplateRef& Data_刷怪器::物体_敌人(int k) const {
    return this->*k物体[序(k)];
}
const std::vector<float>& Data_刷怪器::刷怪时间_敌人(int k) const {
    return this->*k间隔[序(k)];
}
float& Data_刷怪器::刷怪时间(int k) {
    return this->*k计时[序(k)];
}

// Falls during play, because 更新_刷怪 lowers the same lists: a wave of 3 gives 2 after the first
// release. Negative entries add nothing.
int Data_刷怪器::判断_剩余数量(int w) const {
    int 和 = 0;
    for (int k = 1; k <= k敌人种类; ++k)
        if (const int* n = 项(数量(k), w); n && *n > 0 && 物体_敌人(k)) 和 += *n;
    return 和;
}

void Data_刷怪器::start() {
    事件_重置刷怪点();
    // A missing setting gives 0, and update then returns before touching the countdown.
    波数_上限 = engine::settings().getInt("EnemyNum", 0);
    // The level select and the next-level button keep it within 1..15; a
    // larger stored value (a damaged file) would read past the timetable.
    if (波数_上限 > k最大波数) {
        engine::log::warning("EnemyNum " + std::to_string(波数_上限) + " is above " + std::to_string(k最大波数) + "; the battle has " + std::to_string(k最大波数) + " waves");
        波数_上限 = k最大波数;
    }
}

void Data_刷怪器::事件_重置刷怪点() {
    // Refills only an exhausted list, which is what keeps a point from being drawn twice in a
    // cycle.
    if (!位置_刷怪点.empty()) return;
    位置_刷怪点 = 位置_刷怪点配置;
}

// Looks at counts alone, unlike 判断_剩余数量. A count without a template would keep this true for good,
// which is why checkTemplate reports it.
bool Data_刷怪器::判断_刷怪状态判断() const {
    for (int k = 1; k <= k敌人种类; ++k)
        if (const int* n = 项(数量(k), 波数); n && *n > 0) return true;
    return false;
}

bool Data_刷怪器::判断_敌人存活判断() const {
    const Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get();
    if (!游戏) return false;
    // Integer division: waves 1 to 9 tolerate no attacker, waves 10 to 15 tolerate one. In wave 12
    // the second attacker found makes the result true.
    const int 门槛 = 波数 / 10;
    int 数 = 0;
    for (const auto& 引用 : 游戏->Obj总单位集) {
        const Data_单位主属性* u = 引用.get();
        if (!u || u->判断_阵营 != 2 || u->状态_无法攻击) continue;
        if (++数 > 门槛) return true;
    }
    return false;
}

// Has no threshold and includes units that cannot attack, so victory needs a field with no unit of
// faction 2 left.
bool Data_刷怪器::判断_敌人存活判断_胜利() const {
    const Manager_游戏管理器* 游戏 = Manager_游戏管理器::GetManager.get();
    if (!游戏) return false;
    for (const auto& 引用 : 游戏->Obj总单位集)
        if (const Data_单位主属性* u = 引用.get(); u && u->判断_阵营 == 2) return true;
    return false;
}

// Releases at most one zombie of each kind per call, in kind order. Kinds whose timers run out
// together therefore appear in the same frame.
void Data_刷怪器::更新_刷怪() {
    engine::Random& 随机 = scene().random();
    for (int k = 1; k <= k敌人种类; ++k) {
        const engine::Template* 模板 = 物体_敌人(k).get();
        std::vector<int>& 列表 = 数量(k);
        if (!模板 || 波数 < 1 || static_cast<size_t>(波数) > 列表.size()) continue;
        int& 剩余 = 列表[static_cast<size_t>(波数 - 1)];
        if (剩余 <= 0 || 刷怪时间(k) > 0) continue;
        if (位置_刷怪点.empty()) return;  // every configured point is gone
        // The upper bound is exclusive, so every index drawn is valid. The pointer is fetched
        // before the erase, which shifts the later entries.
        const int i = 随机.range(0, static_cast<int>(位置_刷怪点.size()));
        const engine::GameObject* 点 = 位置_刷怪点[static_cast<size_t>(i)].get();
        位置_刷怪点.erase(位置_刷怪点.begin() + i);
        // Refilling right after the draw gives the next kind in this loop a list to draw from,
        // even if this kind took the last point.
        事件_重置刷怪点();
        // A point that no longer exists is dropped from the draw; the kind
        // tries again on the next frame.
        if (!点) continue;
        const engine::Vec2 p = 点->transform().position();
        const float r = static_cast<float>(随机.range(0, 2));
        // A point at (10, 1) gives (10, 0.7) or (11, 0.7).
        engine::instantiate(*模板, {p.x + r, p.y - 0.3f});
        --剩余;
        const float* 间隔 = 项(刷怪时间_敌人(k), 波数);
        // The wait before the next zombie of this kind. Without an entry it is 0, and the next one
        // comes on the following frame.
        刷怪时间(k) = 间隔 ? *间隔 : 0;
    }
}

void Data_刷怪器::update() {
    if (位置_刷怪点配置.empty()) {
        scene().destroy(&gameObject());
        return;
    }
    if (波数_上限 <= 0 || 波数 > 波数_上限) return;
    // Battle time, not frame time: at game speed 0 it is 0, which freezes countdown and spawn
    // timers alike.
    const float 步长 = Manager_游戏管理器::判断_游戏帧时间();
    if (!状态_刷怪状态) 波数_时间 -= 步长;
    // Leaves the first countdown alone, since no wave is out yet. The test for more than 1 lets
    // the cut shorten the pause but never lengthen it or restart the last second.
    if (波数 >= 1 && !判断_刷怪状态判断() && !判断_敌人存活判断() && 波数_时间 > 1) 波数_时间 = 1;
    // While a wave is being released the countdown rests at or below zero, so this line lets the
    // release through.
    if (波数_时间 > 0) return;
    if (状态_刷怪状态) {
        if (判断_刷怪状态判断()) {
            for (int k = 1; k <= k敌人种类; ++k)
                if (刷怪时间(k) > 0) 刷怪时间(k) -= 步长;
            更新_刷怪();
            return;
        }
        状态_刷怪状态 = false;
        // After the last wave no pause is loaded. The countdown stays expired, and the next frame
        // goes straight to the victory check.
        if (波数 < 波数_上限) {
            const float* 停顿 = 项(波数_每波时间, 波数);
            波数_时间 = 停顿 ? *停顿 : 0;
        }
        // The frame ends here: going on would start the next wave at once
        // while the timer holds the pause, and as the timer only runs while
        // not spawning, the battle would stall after wave 1.
        return;
    }
    更新_波数();
}

// Reached only with an expired countdown and no release under way.
void Data_刷怪器::更新_波数() {
    if (波数 < 波数_上限) {
        ++波数;
        // Every wave starts with the full set of points, even if the last one stopped in the
        // middle of a cycle.
        位置_刷怪点 = 位置_刷怪点配置;
        for (int k = 1; k <= k敌人种类; ++k) {
            const std::vector<float>& 间隔 = 刷怪时间_敌人(k);
            if (间隔.empty()) continue;
            const float* 本波 = 项(间隔, 波数);
            // The interval also comes before the first zombie: with an interval of 2 s it appears
            // 2 s into the wave.
            刷怪时间(k) = 本波 ? *本波 : 0;
        }
        状态_刷怪状态 = true;
        return;
    }
    // A battle already lost (the last zombie crossed the defeat boundary and
    // left) is not won afterwards.
    const Manager_UI管理器* 界面 = Manager_UI管理器::GetManager.get();
    if (界面 && 界面->状态_失败) return;
    // Repeated every frame until the field is empty; a then keeps the victory from being declared
    // again.
    if (!判断_敌人存活判断_胜利() && a) 事件_胜利();
}

// The manager and the panel are optional, and the rest happens without them. The unlocked level
// goes up by one from the stored value: 3 becomes 4, and a missing setting becomes 1.
void Data_刷怪器::事件_胜利() {
    a = false;
    if (Manager_UI管理器* 界面 = Manager_UI管理器::GetManager.get()) 界面->状态_胜利 = true;
    if (engine::GameObject* 面板 = WinPanl.get()) 面板->setActive(true);
    engine::RulesLog::write("Win");
    engine::settings().setInt("UnlockLevel", engine::settings().getInt("UnlockLevel", 0) + 1);
    engine::AdService::current().showEndOfBattle();
}

// Adds every problem it finds instead of stopping at the first, so one load can report them all.
void Data_刷怪器::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    // A list of 14 where 15 are needed reads "has 14 entries but needs 15", followed by the
    // reason.
    const auto 太短 = [&](const std::string& 字段, size_t 长度, size_t 需要, const std::string& 原因) {
        if (长度 < 需要) problems.push_back({字段, "has " + std::to_string(长度) + " entries but needs " + std::to_string(需要) + " (" + 原因 + ")"});
    };
    const size_t 波 = static_cast<size_t>(k最大波数);
    bool 有敌人 = false;
    for (int k = 1; k <= k敌人种类; ++k) {
        const std::string n = std::to_string(k);
        const std::vector<int>& 计 = 数量(k);
        const std::vector<float>& 间 = 刷怪时间_敌人(k);
        // Only a kind with a template needs full lists. An unused slot may keep short or empty
        // ones, as long as no count is positive.
        if (物体_敌人(k)) {
            有敌人 = true;
            const std::string 原因 = "one per wave: a level can have up to " + std::to_string(k最大波数) + " waves";
            太短("数量" + n, 计.size(), 波, 原因);
            太短("刷怪时间_敌人" + n, 间.size(), 波, 原因);
        } else if (std::any_of(计.begin(), 计.end(), [](int x) { return x > 0; })) {
            problems.push_back({"物体_敌人" + n, "is empty but 数量" + n + " has counts: those enemies could never be spawned, so their wave would never end"});
        }
        // Entries are numbered from 1 in the message, so the number is also the wave.
        for (size_t i = 0; i < 计.size(); ++i)
            if (计[i] < 0) problems.push_back({"数量" + n, "entry " + std::to_string(i + 1) + " is negative"});
        for (size_t i = 0; i < 间.size(); ++i)
            if (间[i] < 0) problems.push_back({"刷怪时间_敌人" + n, "entry " + std::to_string(i + 1) + " is negative"});
    }
    // Pauses are read only while another wave follows, so with 15 waves the last one used is entry
    // 14.
    if (有敌人) 太短("波数_每波时间", 波数_每波时间.size(), 波 - 1, "a pause after every wave but the last");
    for (size_t i = 0; i < 波数_每波时间.size(); ++i)
        if (波数_每波时间[i] < 0) problems.push_back({"波数_每波时间", "entry " + std::to_string(i + 1) + " is negative"});
    if (!时间点_一大波攻势.empty()) 太短("时间点_一大波攻势", 时间点_一大波攻势.size(), 波, "one mark per wave, or none");
    if (!时间点_最后一波.empty()) 太短("时间点_最后一波", 时间点_最后一波.size(), 波, "one mark per wave, or none");
}

}  // namespace game
