#pragma once

#include <memory>
#include <string>

#include "platform/render/render_context.h"

struct SDL_Surface;

namespace engine {

// A software renderer drawing into a memory surface: no window, no video
// driver. Tests, benchmarks and windowless screenshots draw through it with
// the same RenderContext code as the window.
class OffscreenTarget {
public:
    // Null (and a diagnostic) when SDL cannot make the surface or renderer.
    static std::unique_ptr<OffscreenTarget> open(int pixelWidth = 1280, int pixelHeight = 720);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    RenderContext& context() { return *context_; }
    SDL_Surface* surface() const { return surface_; }
    // RGBA of one output pixel (after endFrame).
    Color pixel(int x, int y);
    // The logical screen at 1280 x 720 as a PNG.
    bool writeScreenshot(const std::string& path);

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderContext> context_;
};

}  // namespace engine
