#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/render_context.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Greenhold";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // No display: SDL's dummy video driver (unless another was chosen) and
    // the software renderer drawing into a window surface.
    bool headless = false;
};

// The game's window and renderer. The 1280 x 720 logical screen is
// letterboxed into it at the drawable's pixel scale (high-DPI aware).
// Accelerated rendering when the system has it, software otherwise.
class Window {
public:
    // Null (and a diagnostic) when no window can be opened.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    RenderContext& context() { return *context_; }
    // SDL's name of the renderer in use ("software", "opengl"...).
    const std::string& rendererName() const { return rendererName_; }
    bool accelerated() const { return accelerated_; }
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 when the display does not say).
    double refreshRate() const;

    // Resizes and display changes: pass every event (others are ignored).
    void handleEvent(const SDL_Event& event);
    // Reads the drawable size again into the context.
    void syncOutputSize();

    // Desktop-sized borderless fullscreen and back (F11 / Alt+Enter in the app).
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // A position in window coordinates (SDL's mouse and touch points) in
    // logical pixels; outside 0..1280 / 0..720 in the bars.
    Vec2 windowToLogical(Vec2 windowPoint) const;

    // The frame drawn so far as a 1280 x 720 PNG. Call after drawing, before present().
    bool writeScreenshot(const std::string& path);
    void present();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderContext> context_;
    std::string rendererName_;
    bool accelerated_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
