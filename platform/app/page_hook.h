#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Application;

// What the browser page (and its test) may read of the running game, as JSON
// (docs/web.md). Reading only: the page changes the game through the pointer
// like a player. In the browser build the page calls the exported
// greenhold_page_state / _component / _widgets functions.
class PageHook {
public:
    // The app the exported functions read; null detaches.
    static void attach(Application* app);
    static Application* attached();

    // Time spent in one Application::frame(), in milliseconds.
    static void recordFrame(double milliseconds);
    static void clearFrameTimes();

    // {"scene", "frame", "settings": {key: number}, "rulesLog": [...],
    //  "pointer": {"exists", "down", "touch", "position"},
    //  "frameMs": {"count", "mean", "max"} over the recent frames}
    static nlohmann::json state(Application& app);
    // Every live object with a component of that class (or a subclass), in
    // scene order: [{"object": path, "class", "position": world [x, y],
    // "screen": [x, y] on the 1280 x 720 screen (through the main camera),
    // "window": [x, y] in window pixels, "fields": {every field, through the
    // field table}}]; "screen" and "window" are absent without a camera or a
    // window.
    static nlohmann::json objects(Application& app, const std::string& className);
    // The first of objects(), or null when there is none.
    static nlohmann::json component(Application& app, const std::string& className);
    // [{"name", "path", "active", "rect": [x, y, w, h] on the 1280 x 720
    //  screen, "window": [x, y, w, h] in window (CSS) pixels}] for every live
    // widget, with "text" for text widgets and "control": true for those that
    // take taps (buttons, toggles, fields, sliders); the window rect is absent
    // without a window.
    static nlohmann::json widgets(Application& app);
};

}  // namespace engine
