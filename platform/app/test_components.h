#pragma once

// Two small components for the engine's own smoke scene (no gameplay): one
// drifts across the view, one counts the trigger contacts it sees and reports
// them on a schedule.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Drifter : public Component {
    ENGINE_COMPONENT(Drifter, Component)
public:
    static void describe(ClassBuilder<Drifter>& c);
    Vec2 velocity{1, 0};
    float wrapX = 11;  // leaves one side, comes back on the other

    void fixedUpdate() override;
};

class ContactTally : public Component {
    ENGINE_COMPONENT(ContactTally, Component)
public:
    static void describe(ClassBuilder<ContactTally>& c);
    float reportPeriod = 1;
    int enters = 0;
    int exits = 0;
    int reports = 0;

    void start() override;
    void onTriggerEnter(BoxVolume&) override { ++enters; }
    void onTriggerExit(BoxVolume&) override { ++exits; }
    void report();
};

}  // namespace engine
