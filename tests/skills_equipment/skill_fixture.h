#pragma once

// The fight fixture with skill objects placed as a card places them.

#include "skills_equipment/skill_record.h"
#include "tests/behaviours/fight_fixture.h"

namespace fight_test {

class SkillScene : public FightScene {
protected:
    // A skill object from a fixture template at (x, row's y), set up before it starts.
    game::Data_技能主属性* skill(const std::string& name, float x, int row = 1, const std::function<void(game::Data_技能主属性&)>& setup = {}) {
        engine::GameObject* o = engine::instantiate(name, {x, rowY(row)});
        EXPECT_NE(o, nullptr) << name;
        if (!o) return nullptr;
        auto* r = o->getComponent<game::Data_技能主属性>();
        if (setup) setup(*r);
        return r;
    }
    // A plant of camp 1 standing on the ground (a stake with the ground flag).
    Data_单位主属性* plant(float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, row, [&](Data_单位主属性& r) {
            r.种植_地面 = true;
            if (setup) setup(r);
        });
    }
    // An enemy of camp 2 that stands still.
    Data_单位主属性* enemy(float x, int row = 1, const std::function<void(Data_单位主属性&)>& setup = {}) {
        return stake(x, row, [&](Data_单位主属性& r) {
            r.判断_阵营 = 2;
            if (setup) setup(r);
        });
    }
    // Frames until the skill object has gone (its "DEATH"); false if it never did.
    bool untilGone(game::Data_技能主属性* s, int maxFrames = 600) {
        const engine::Ref<game::Data_技能主属性> r(s);
        return frameUntil([&] { return !r; }, maxFrames);
    }
};

}  // namespace fight_test
