/*
 * Compares scaled time with a stored mark on each physics step and opens a break once the interval
 * has passed. start sets the first mark, fixedUpdate moves it and freezes the scene's time, and
 * OKButton sets that time running again.
 */
#include "front_end/play_time_break.h"

#include <string>

#include "front_end/advert_language.h"
#include "platform/ads/ad_service.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace game {

void TimeGame::describe(engine::ClassBuilder<TimeGame>& c) {
    c.field("TargetTime", &TimeGame::TargetTime);
    c.field("Puse", &TimeGame::Puse);
    c.field("time", &TimeGame::time);
    c.field("timee", &TimeGame::timee);
    c.method("OKButton", &TimeGame::OKButton);
}

void TimeGame::start() {
    time = static_cast<float>(scene().time().time);
    广告语言_同步();
}

void TimeGame::fixedUpdate() {
    timee = static_cast<float>(scene().time().time);
    // Data with such an interval is refused at load; one made in code must not
    // freeze the game either.
    if (!(TargetTime > 0)) {
        if (!warned_) engine::log::warning("TimeGame on '" + gameObject().name() + "': TargetTime " + std::to_string(TargetTime) + " is not above 0; no breaks");
        warned_ = true;
        return;
    }
    // With a mark of 30 and an interval of 600, the first step at 630 or later breaks; the mark
    // then becomes that step's time, so any overshoot is not carried over.
    if (timee - time < TargetTime) return;
    time = timee;
    scene().time().timeScale = 0;
    if (engine::GameObject* 面板 = Puse.get()) 面板->setActive(true);
    engine::AdService::current().showPlayTimeBreak();
}

void TimeGame::OKButton() {
    if (engine::GameObject* 面板 = Puse.get()) 面板->setActive(false);
    scene().time().timeScale = 1;
}

void TimeGame::checkTemplate(std::vector<engine::TemplateProblem>& problems) const {
    if (!(TargetTime > 0)) problems.push_back({"TargetTime", "the break interval must be above 0 seconds (it is " + std::to_string(TargetTime) + "); 0 or less would stop the game on every physics step"});
}

}  // namespace game
