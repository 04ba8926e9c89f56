#include "platform/app/browser_main_loop.h"

#include <emscripten.h>

#include "platform/app/application.h"
#include "platform/app/page_hook.h"

// The page's callbacks (web/page.js); absent ones are skipped.
EM_JS(void, greenhold_notify_first_frame, (), {
    if (Module.onGreenholdFirstFrame) Module.onGreenholdFirstFrame();
});
EM_JS(void, greenhold_notify_exit, (int code), {
    if (Module.onGreenholdExit) Module.onGreenholdExit(code);
});

namespace engine {
namespace {
Application* g_app = nullptr;

void oneFrame() {
    double begin = emscripten_get_now();
    bool more = g_app->frame();
    PageHook::recordFrame(emscripten_get_now() - begin);
    if (g_app->frameNumber() == 1) greenhold_notify_first_frame();
    if (!more) {
        emscripten_cancel_main_loop();
        PageHook::attach(nullptr);
        greenhold_notify_exit(g_app->exitCode());
    }
}
}  // namespace

void runBrowserMainLoop(Application& app) {
    g_app = &app;
    PageHook::attach(&app);
    // 0 fps: the browser's animation frames pace the loop. Simulating an
    // infinite loop keeps main()'s stack, and so the Application, alive.
    emscripten_set_main_loop(oneFrame, 0, 1);
}

}  // namespace engine
