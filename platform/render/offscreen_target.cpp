/*
 * Draws through a RenderContext into a surface in memory and reads the result back as single
 * pixels or a PNG. Both ways of reading flush the context first, so that queued drawing is
 * included.
 */
#include "platform/render/offscreen_target.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/screenshot.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::open(int pixelWidth, int pixelHeight) {
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!t->surface_) {
        log::error(std::string("offscreen target: no surface (") + SDL_GetError() + ")");
        // Returning early destroys t, whose destructor frees whatever was already made.
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
        log::error(std::string("offscreen target: no renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    t->context_ = std::make_unique<RenderContext>(t->renderer_);
    t->context_->setOutputSize(pixelWidth, pixelHeight);
    SDL_Surface* surface = t->surface_;
    // The lambda holds the bare surface pointer, which stays valid because the context goes before
    // the surface.
    if (!SDL_getenv("GREENHOLD_SDL_GEOMETRY")) t->context_->useSoftwareRasteriser([surface] { return surface; });
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    // Reverse order of creation: the context uses the renderer, and the renderer draws into the
    // surface.
    context_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::pixel(int x, int y) {
    context_->flush();
    SDL_RenderFlush(renderer_);
    // Positions outside the surface read as transparent black.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    Uint32 px = 0;
    // Rows are pitch bytes apart, which can be more than width times 4.
    SDL_memcpy(&px, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenTarget::writeScreenshot(const std::string& path) {
    context_->flush();
    SDL_Surface* shot = readLogicalScreen(renderer_, context_->viewport());
    bool ok = writePng(shot, path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
