/*
 * Tests build objects with addProbe, step the scene and read the calls back from one shared list,
 * where each entry is the probe's label, a dot and the call. Hooks let a test act from inside
 * start or update.
 */
#pragma once

// A component that records every engine call it receives, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace test {

// The static in an inline function gives all test files the same list. It keeps its entries until
// a test clears it.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe, engine::Component)
public:
    static void describe(engine::ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label);
        c.field("value", &Probe::value);
        c.method("ping", &Probe::ping);
        c.method("add", &Probe::add);
        c.method("tick", &Probe::tick);
    }
    std::string label = "p";
    int value = 0;
    int ticks = 0;
    // Both hooks run after the probe's own entry is written, so whatever they trigger is listed
    // behind it.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;

    void ping() { calls().push_back(label + ".ping"); }
    void add(int n) {
        value += n;
        calls().push_back(label + ".add" + std::to_string(n));
    }
    void tick() { ++ticks; }

    void awake() override { calls().push_back(label + ".awake"); }
    void start() override {
        calls().push_back(label + ".start");
        if (onStart) onStart(*this);
    }
    void update() override {
        calls().push_back(label + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { calls().push_back(label + ".fixed"); }
    void onDestroy() override { calls().push_back(label + ".destroy"); }
};

// Fields are set before awake, as the template loader does.
inline Probe* addProbe(engine::GameObject* o, const std::string& label) {
    // Awake waits for this scope to close; without it the entry would carry the default label "p".
    engine::Scene::ConstructionScope scope(o->scene());
    auto* p = o->addComponent<Probe>();
    p->label = label;
    return p;
}

}  // namespace test
