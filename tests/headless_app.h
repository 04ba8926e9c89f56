#pragma once

// Options for a test that drives the real main loop on one scene: headless,
// seed 1, and a settings file of its own in a folder per process and name
// (removed first, so each run starts from the defaults), with quiet logs.
// Taps go through the input system as a finger's would.

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/widget.h"

namespace test_support {

inline engine::AppOptions headlessOptions(const char* scene, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("greenhold_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.seed = 1;
    o.settingsFile = (dir / "settings.json").string();
    std::filesystem::remove(o.settingsFile);
    engine::log::setQuiet(true);
    return o;
}

// The centre of a widget's rect from the last layout, on the logical screen.
inline engine::Vec2 widgetCentre(engine::Application& app, const char* path) {
    engine::GameObject* o = app.scene()->find(path);
    const engine::Widget* w = o ? o->getComponent<engine::Widget>() : nullptr;
    return w ? w->canvasRect().center() : engine::Vec2{};
}

// A tap at a point of the logical screen, seen by the next frame.
inline void queueTap(engine::Application& app, engine::Vec2 at) {
    engine::InputSystem& in = app.frontend()->input();
    in.queue({engine::InputEvent::Kind::PointerMove, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerDown, at, false, {}});
    in.queue({engine::InputEvent::Kind::PointerUp, at, false, {}});
}

}  // namespace test_support
