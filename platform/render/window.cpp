/*
 * Opens an SDL window with a renderer and a RenderContext on top, and keeps the context informed
 * of the drawable's size. open() builds in dependency order (video, window, renderer, context) and
 * the destructor undoes it in reverse. A failure part-way returns null, and the half-built Window
 * releases what it already holds. Both present() and writeScreenshot() flush the context before
 * they use the renderer's output.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/screenshot.h"
#include "platform/render/software_rasteriser.h"

namespace engine {

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (options.headless) {
        // Without these the offscreen drivers present through a slow GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL picks its driver when video starts, so the hint must come before the init below and
        // is pointless once video is up. A driver named in the environment takes precedence.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    std::unique_ptr<Window> w(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error(std::string("no video: ") + SDL_GetError());
            return nullptr;
        }
        // Set only when this call started video, so the destructor leaves alone a subsystem that
        // was already running.
        w->ownsVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    // Headless wins over fullscreen: the hidden window keeps the requested size.
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        log::error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    w->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!options.headless) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
        if (!w->renderer_) log::info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
    // Headless runs come straight here; others only after the accelerated attempt failed.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        log::error(std::string("no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Asks what was really granted, which can differ from the request: vsync_ reports the
    // renderer's own flag, not options.vsync.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->rendererName_ = info.name ? info.name : "";
        w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    w->context_ = std::make_unique<RenderContext>(w->renderer_);
    // SDL's software renderer draws into the window surface; so do we.
    SDL_Window* sdlWindow = w->window_;
    // The order of tests matters: SDL does not allow a window surface alongside an accelerated
    // renderer, so accelerated_ is checked first. The lambda fetches the surface on each call
    // because a resize invalidates the old one.
    if (!w->accelerated_ && SoftwareRasteriser::supports(SDL_GetWindowSurface(sdlWindow)) && !SDL_getenv("GREENHOLD_SDL_GEOMETRY"))
        w->context_->useSoftwareRasteriser([sdlWindow] { return SDL_GetWindowSurface(sdlWindow); });
    // Gives the context its size before the first frame, without waiting for a resize event.
    w->syncOutputSize();
    return w;
}

Window::~Window() {
    context_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            syncOutputSize();
            break;
        default:
            break;
    }
}

void Window::syncOutputSize() {
    int w = 0, h = 0;
    // If SDL cannot tell the size, the context keeps the one it had.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) context_->setOutputSize(w, h);
}

void Window::toggleFullscreen() {
    Uint32 flag = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, flag) != 0) {
        log::warning(std::string("fullscreen switch refused: ") + SDL_GetError());
        return;
    }
    // Flipped only after SDL accepted the switch, so a refusal leaves the flag matching the
    // window.
    fullscreen_ = !fullscreen_;
    syncOutputSize();
}

// Scales window points to drawable pixels, then lets the context undo the letterbox. With a
// 1280-point window on a 2560-pixel drawable, sx is 2 and x = 100 becomes pixel 200. A zero window
// size falls back to a scale of 1.
Vec2 Window::windowToLogical(Vec2 windowPoint) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(context_->outputWidth()) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(context_->outputHeight()) / static_cast<float>(wh) : 1.0f;
    return context_->pixelToLogical({windowPoint.x * sx, windowPoint.y * sy});
}

bool Window::writeScreenshot(const std::string& path) {
    context_->flush();
    SDL_Surface* shot = readLogicalScreen(renderer_, context_->viewport());
    bool ok = writePng(shot, path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

double Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A rate outside 24..500, including SDL's 0 for unknown, falls through to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 500) return mode.refresh_rate;
    return 60;
}

void Window::present() {
    context_->flush();
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
