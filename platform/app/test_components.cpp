/*
 * Drifter moves its object at a steady velocity and wraps it across a symmetric range;
 * ContactTally counts trigger contacts and logs the totals on a repeating call.
 */
#include "platform/app/test_components.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

void Drifter::describe(ClassBuilder<Drifter>& c) {
    c.field("velocity", &Drifter::velocity);
    c.field("wrapX", &Drifter::wrapX);
}

void Drifter::fixedUpdate() {
    Vec2 p = transform().position() + velocity * scene().time().deltaTime;
    // With wrapX 11, an x of 11.5 becomes -10.5, so the overshoot is kept; zero or a negative
    // wrapX turns wrapping off.
    if (wrapX > 0 && p.x > wrapX) p.x -= 2 * wrapX;
    if (wrapX > 0 && p.x < -wrapX) p.x += 2 * wrapX;
    transform().setPosition(p);
}

void ContactTally::describe(ClassBuilder<ContactTally>& c) {
    c.field("reportPeriod", &ContactTally::reportPeriod);
    c.field("enters", &ContactTally::enters);
    c.field("exits", &ContactTally::exits);
    c.method("report", &ContactTally::report);
}

void ContactTally::start() { scene().invokeRepeating(*this, "report", reportPeriod, reportPeriod); }

void ContactTally::report() {
    ++reports;
    log::info(gameObject().name() + ": " + std::to_string(enters) + " enters, " + std::to_string(exits) + " exits");
}

}  // namespace engine
