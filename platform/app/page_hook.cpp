/*
 * Turns the running game into JSON for the page: overall state, components with their fields, and
 * widget rectangles, with positions converted to window pixels where there is a window. The
 * exported functions reach the game through one attached pointer and answer null or an empty array
 * while it is null. Frame times sit in a separate list that attaching and detaching leave alone,
 * so only clearing it starts a new measurement.
 */
#include "platform/app/page_hook.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/app/application.h"
#include "platform/app/frontend.h"
#include "platform/core/class_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
using nlohmann::json;

// Borrowed, not owned: the exported functions dereference it, so the application must be detached
// before it is destroyed.
Application* g_attached = nullptr;
// About four seconds at 60 Hz: long enough to smooth, short enough to follow a scene.
constexpr size_t kFrameWindow = 240;
// Oldest first; built on first use and shared by whichever applications are attached in turn.
std::deque<double>& frameTimes() {
    static std::deque<double> times;
    return times;
}

// Walks up the parents, putting each name in front: a label inside a panel on a canvas gives
// canvas/panel/label, and a root object gives just its own name.
std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

json settingsJson() {
    json out = json::object();
    for (const auto& [key, value] : Settings::current().values()) {
        // Whatever is not an int is read as a float, and std::get throws on a mismatch, so a
        // setting of a third type would need its own branch here.
        if (const int* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = std::get<float>(value);
    }
    return out;
}
}  // namespace

void PageHook::attach(Application* app) {
    g_attached = app;
}
Application* PageHook::attached() {
    return g_attached;
}

void PageHook::recordFrame(double milliseconds) {
    auto& times = frameTimes();
    times.push_back(milliseconds);
    // One time is added per call, so dropping one is enough to hold the limit: the 241st pushes
    // out the first.
    if (times.size() > kFrameWindow) times.pop_front();
}
void PageHook::clearFrameTimes() {
    frameTimes().clear();
}

json PageHook::state(Application& app) {
    json out;
    Scene* scene = app.scene();
    // Null between scenes or before the first one, so the key is present either way.
    out["scene"] = scene ? json(scene->name()) : json(nullptr);
    out["frame"] = app.frameNumber();
    out["settings"] = settingsJson();
    out["rulesLog"] = RulesLog::lines();
    if (Frontend* f = app.frontend()) {
        const Pointer& p = f->input().pointer();
        out["pointer"] = {{"exists", p.exists}, {"down", p.down}, {"touch", p.fromTouch}, {"position", {p.position.x, p.position.y}}};
    }
    const auto& times = frameTimes();
    double sum = 0, worst = 0;
    // Times of 10, 20 and 30 ms give count 3, mean 20 and max 30; with none recorded the mean is
    // set to 0 instead of dividing by zero.
    for (double t : times) {
        sum += t;
        worst = std::max(worst, t);
    }
    out["frameMs"] = {{"count", times.size()}, {"mean", times.empty() ? 0.0 : sum / static_cast<double>(times.size())}, {"max", worst}};
    return out;
}

namespace {
// Logical screen -> output pixels (letterbox) -> window pixels, which the
// page calls CSS pixels.
struct WindowMap {
    Window* window = nullptr;
    float sx = 1, sy = 1;

    // Without a frontend or a window the pointer stays null, and toWindow() dereferences it, so
    // callers test window first.
    explicit WindowMap(Application& app) {
        window = app.frontend() ? app.frontend()->window() : nullptr;
        if (!window) return;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window->sdlWindow(), &ww, &wh);
        const RenderContext& ctx = window->context();
        // On a dense display the output has more pixels than the window: 2560 across a 1280 wide
        // window gives sx = 0.5, so output pixel 1000 lands at window pixel 500. An output size of
        // zero keeps the scale at 1 and avoids a division by zero.
        if (ctx.outputWidth() > 0 && ctx.outputHeight() > 0) {
            sx = static_cast<float>(ww) / static_cast<float>(ctx.outputWidth());
            sy = static_cast<float>(wh) / static_cast<float>(ctx.outputHeight());
        }
    }
    Vec2 toWindow(Vec2 logical) const {
        Vec2 p = window->context().logicalToPixel(logical);
        return {p.x * sx, p.y * sy};
    }
};

// Goes through the class's field table, so a field added to that table appears in the JSON without
// a change here.
json fieldsOf(const Component& c) {
    json fields = json::object();
    for (const FieldInfo& f : c.classInfo().fields()) {
        json v;
        f.access->toJson(c, v);
        fields[f.name] = v;
    }
    return fields;
}
}  // namespace

json PageHook::objects(Application& app, const std::string& className) {
    json out = json::array();
    Scene* scene = app.scene();
    const ClassInfo* info = ClassRegistry::instance().find(className);
    // An unknown class name gives the same empty array as a known class with no live objects.
    if (!scene || !info) return out;
    WindowMap map(app);
    const Camera* camera = Camera::mainIn(*scene);
    for (const auto& o : scene->objects()) {
        if (o->destroyed()) continue;
        for (const auto& c : o->components()) {
            if (!c->classInfo().isA(*info)) continue;
            Vec2 p = o->transform().position();
            json item{{"object", pathOf(*o)}, {"class", c->classInfo().name()}, {"position", {p.x, p.y}}};
            if (camera) {
                Vec2 s = camera->worldToScreen(p);
                item["screen"] = {s.x, s.y};
                if (map.window) {
                    Vec2 w = map.toWindow(s);
                    item["window"] = {w.x, w.y};
                }
            }
            item["fields"] = fieldsOf(*c);
            out.push_back(std::move(item));
            // One item per object: the first matching component stands for it, and further matches
            // on the same object are left out.
            break;
        }
    }
    return out;
}

// Builds the full list to take its first item, so it costs as much as objects().
json PageHook::component(Application& app, const std::string& className) {
    json all = objects(app, className);
    return all.empty() ? json(nullptr) : all.front();
}

json PageHook::widgets(Application& app) {
    json out = json::array();
    Scene* scene = app.scene();
    if (!scene) return out;
    WindowMap map(app);
    for (const auto& o : scene->objects()) {
        if (o->destroyed()) continue;
        const Widget* w = o->getComponent<Widget>();
        if (!w) continue;
        const UiRect& r = w->canvasRect();
        // Inactive widgets are listed too, with active false; only destroyed objects are skipped.
        json item{{"name", o->name()}, {"path", pathOf(*o)}, {"active", o->activeInHierarchy()}, {"rect", {r.x, r.y, r.w, r.h}}};
        if (const Text* t = o->getComponent<Text>()) item["text"] = t->text;
        if (o->getComponent<Selectable>()) item["control"] = true;  // takes taps: a thumb's size
        if (map.window) {
            // Mapping both corners and subtracting cancels the letterbox offset, which must affect
            // the position but not the width and height.
            Vec2 a = map.toWindow({r.x, r.y});
            Vec2 b = map.toWindow({r.x + r.w, r.y + r.h});
            item["window"] = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        out.push_back(std::move(item));
    }
    return out;
}

#ifdef __EMSCRIPTEN__
namespace {
// The page copies the text at once; it stays valid until the next call.
const char* keep(const json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* greenhold_page_state() {
    return keep(g_attached ? PageHook::state(*g_attached) : json(nullptr));
}
EMSCRIPTEN_KEEPALIVE const char* greenhold_page_component(const char* className) {
    return keep(g_attached && className ? PageHook::component(*g_attached, className) : json(nullptr));
}
EMSCRIPTEN_KEEPALIVE const char* greenhold_page_objects(const char* className) {
    // List queries answer an empty array where the single ones answer null, so the page can loop
    // over the result without a test.
    return keep(g_attached && className ? PageHook::objects(*g_attached, className) : json::array());
}
EMSCRIPTEN_KEEPALIVE const char* greenhold_page_widgets() {
    return keep(g_attached ? PageHook::widgets(*g_attached) : json::array());
}
EMSCRIPTEN_KEEPALIVE void greenhold_page_clear_frame_times() {
    PageHook::clearFrameTimes();
}
}
#endif

}  // namespace engine
