#include "platform/app/frontend.h"

#include <SDL.h>

#include "platform/app/frame_input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/replay_script.h"

namespace engine {

Frontend::Frontend() = default;

bool Frontend::closeOutputs() {
    if (recorder_.isOpen() && !recorder_.close()) {
        log::error("the recording could not be written completely");
        return false;
    }
    return true;
}

Frontend::~Frontend() {
    closeOutputs();
    audio_.close();
    // Cached text textures belong to the renderer: free them while it exists.
    ui_.releaseRenderResources();
    window_.reset();
}

bool Frontend::open(const AppOptions& options, std::string& error) {
    options_ = options;
    bool wantsWindow = !options.headless || !options.screenshotFile.empty();
    if (wantsWindow) {
        WindowOptions w;
        w.headless = options.headless;
        w.fullscreen = options.fullscreen;
        window_ = Window::open(w);
        if (!window_ && !options.headless) log::warning("no window could be opened; running without one");
        if (!window_ && !options.screenshotFile.empty()) {
            error = "cannot draw the screenshot: no renderer could be created";
            return false;
        }
        if (window_) log::info("renderer: " + window_->rendererName() + (window_->accelerated() ? " (accelerated)" : " (software)"));
    } else if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    if (window_) {
        Window* w = window_.get();
        input_.setScreenMapping([w](Vec2 p) { return w->windowToLogical(p); });
        input_.setFingerMapping([w](Vec2 n) {
            const RenderContext& ctx = w->context();
            ScreenRect vp = ctx.viewport();
            return ctx.pixelToLogical({vp.x + n.x * vp.w, vp.y + n.y * vp.h});
        });
    }
    AudioSystem::Options audio;
    audio.headless = options.headless;
    audio_.open(audio);

    if (!options.replayFile.empty()) {
        ReplayScript script;
        std::vector<std::string> errors;
        if (!script.load(options.replayFile, errors)) {
            error = "the replay cannot be used:";
            for (auto& e : errors) error += "\n  " + e;
            return false;
        }
        input_.playReplay(std::move(script));
    }
    if (!options.recordFile.empty()) {
        if (!recorder_.open(options.recordFile, error)) return false;
        input_.setRecorder(&recorder_);
    }
    return true;
}

void Frontend::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        // Shown, uncovered, resized, moved to another display: the last frame may be gone.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) redraw_ = true;
        if (window_) window_->handleEvent(e);
        input_.handleEvent(e);
    }
}

void Frontend::beginFrame(long frame, Scene& scene) {
    frameStartTicks_ = SDL_GetPerformanceCounter();
    pollEvents();
    input_.beginFrame(frame);
    if (input_.quitRequested()) quit_ = true;
    if (input_.fullscreenToggled() && window_ && !options_.headless) window_->toggleFullscreen();

    routeFrameInput(input_, ui_, overlay_, scene);
    if (ui_.wantsTextInput() != input_.textInputActive()) {
        if (ui_.wantsTextInput()) {
            input_.startTextInput();
            // The on-screen keyboard's text box next to the field, in window pixels.
            if (window_) {
                UiRect r = ui_.textInputRect();
                RenderContext& ctx = window_->context();
                Vec2 a = ctx.logicalToPixel({r.x, r.y}), b = ctx.logicalToPixel({r.x + r.w, r.y + r.h});
                SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)};
                SDL_SetTextInputRect(&rect);
            }
        } else {
            input_.stopTextInput();
        }
    }
}

bool Frontend::draw(Scene& scene, bool force) {
    RenderContext& ctx = window_->context();
    ctx.beginRecording();
    ctx.beginFrame(WorldRenderer::clearColor(scene));
    world_.render(scene, ctx);
    ui_.draw(scene, ctx);
    overlay_.draw(ctx, &scene, &ui_);
    ctx.endFrame();
    if (ctx.endRecording() && !force) return false;
    ctx.replay();
    return true;
}

void Frontend::endFrame(long frame, Scene& scene, float realDt) {
    audio_.advance(realDt);
    ads_.update(realDt);
    if (!window_) return;
    bool shotNow = !options_.screenshotFile.empty() && frame == options_.screenshotFrame;
    if (options_.headless && !shotNow) return;  // nothing to look at
    // Nothing on screen changed (an idle menu, a paused battle): no drawing,
    // no present. A phone's battery pays for every frame drawn.
    bool drawn = draw(scene, redraw_ || shotNow);
    redraw_ = false;
    if (shotNow) {
        if (window_->writeScreenshot(options_.screenshotFile))
            log::info("screenshot of frame " + std::to_string(frame) + " written to " + options_.screenshotFile);
        else
            screenshotFailed_ = true;
    }
    if (options_.headless) return;
    double presentSeconds = -1;  // nothing presented
    if (drawn) {
        uint64_t before = SDL_GetPerformanceCounter();
        window_->present();
        presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - before) / static_cast<double>(SDL_GetPerformanceFrequency());
        ++presented_;
        // The start-up benchmark waits for this line.
        if (presented_ == 1) log::info("first frame presented");
    } else {
        ++unchanged_;
    }
    pace(presentSeconds);
}

void Frontend::pace([[maybe_unused]] double presentSeconds) {
#ifndef __EMSCRIPTEN__
    // The browser's animation frames pace its loop (a delay would only block).
    // Here a present with vsync waits for the display; without vsync, when a
    // driver reports vsync but does not wait (SDL's dummy and some virtual
    // displays), or when nothing was presented, the loop would spin: hold it
    // to the display's rate.
    double period = 1.0 / window_->refreshRate();
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStartTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A present that waited for the display blocked for a while, unless the
    // frame's own work already filled the period.
    bool waited = window_->vsync() && presentSeconds >= 0.001;
    if (!waited && elapsed < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000));
#endif
}

}  // namespace engine
