#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/template_check.h"

namespace game {

// The play-time break: every TargetTime seconds of scaled time it freezes the
// whole game (global time scale 0), shows its panel and asks for the
// play-time-break advert; the panel's OK button resumes. With the time scale
// at 0 no physics step runs, so the break lasts until OK and play time counts
// afresh from the break.
class TimeGame : public engine::Component, public engine::TemplateCheck {
    ENGINE_COMPONENT(TimeGame, engine::Component)
public:
    static void describe(engine::ClassBuilder<TimeGame>& c);

    float TargetTime = 0;    // seconds of scaled time between breaks; must be above 0
    engine::ObjectRef Puse;  // the break panel
    float time = 0;          // scaled time of the last break, or of the start
    float timee = 0;         // scaled time now, each physics step

    // Bound to the panel's OK button.
    void OKButton();

    void start() override;
    void fixedUpdate() override;
    // An interval of 0 or less would break on every physics step and freeze
    // the game for good: refused when the data loads.
    void checkTemplate(std::vector<engine::TemplateProblem>& problems) const override;

private:
    bool warned_ = false;
};

}  // namespace game
