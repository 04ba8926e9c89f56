#include "combat/comfort_options.h"

#include "platform/data/settings.h"

namespace game {

namespace {

// The usual tints: the hurt flash to white, rally and rage reddened,
// herbicide greened.
constexpr 状态色调表 k常规{{{5, 5, 5, 1}}, {{2, 1, 1, 1}}, {{2, 1, 1, 1}}, {{0, 3, 0, 1}}};

// Told apart by brightness first, then along the blue-yellow axis that
// red-green colour blindness keeps. Average multipliers (Rec. 709 luma):
// hurt white 2.0 (2.0), rally warm yellow (1.45, 1.35, 0.75) (1.33),
// no status 1.0, rage dark amber (1.05, 0.7, 0.5) (0.76), herbicide
// dark blue (0.5, 0.5, 0.95) (0.53): every step at least 0.23 apart.
constexpr 状态色调表 k色盲{{{5, 5, 5, 1}}, {{2.8f, 2.4f, 0, 1}}, {{1.1f, 0.4f, 0, 1}, true}, {{0, 0, 0.9f, 1}, true}};

}  // namespace

const 舒适选项& 舒适选项::当前() {
    static 舒适选项 选项;
    static const engine::Settings* 来源 = nullptr;
    static uint64_t 版本 = 0;
    const engine::Settings& s = engine::settings();
    if (&s != 来源 || s.revision() != 版本) {
        来源 = &s;
        版本 = s.revision();
        选项.关闭震动 = s.getInt(k键[0], 0) == 1;
        选项.关闭受伤闪光 = s.getInt(k键[1], 0) == 1;
        选项.放大文字 = s.getInt(k键[2], 0) == 1;
        选项.色盲色调 = s.getInt(k键[3], 0) == 1;
    }
    return 选项;
}

const 状态色调表& 状态色调表::当前() {
    return 舒适选项::当前().色盲色调 ? k色盲 : k常规;
}

}  // namespace game
