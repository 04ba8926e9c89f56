/*
 * Copies the current frame's view out of the renderer into an SDL surface, and encodes a surface
 * as a PNG on disk. The two steps share no state: the caller holds the surface between them and
 * frees it afterwards, as writing leaves it alive.
 */
#include "platform/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/render_context.h"

namespace engine {

SDL_Surface* readLogicalScreen(SDL_Renderer* renderer, const ScreenRect& viewport) {
    // Fractions are cut off, so a width of 1279.9 reads 1279 pixels and takes the scaling path
    // below.
    SDL_Rect area{static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.w), static_cast<int>(viewport.h)};
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!view) {
        log::error(std::string("screenshot: no surface (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Read in target coordinates: lift the viewport for the read, then put it back.
    SDL_Rect savedViewport;
    SDL_RenderGetViewport(renderer, &savedViewport);
    SDL_RenderSetViewport(renderer, nullptr);
    int rc = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, view->pixels, view->pitch);
    // Restored before rc is checked, so a failed read leaves the renderer's viewport as it was
    // too.
    SDL_RenderSetViewport(renderer, &savedViewport);
    if (rc != 0) {
        log::error(std::string("screenshot: cannot read the frame (") + SDL_GetError() + ")");
        SDL_FreeSurface(view);
        return nullptr;
    }
    // Already the right size: view itself goes to the caller, so it is not freed here.
    if (area.w == 1280 && area.h == 720) return view;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        // Copy alpha as it is; blending would mix the pixels with the empty destination in the
        // SDL_BlitScaled fallback.
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_Rect whole{0, 0, 1280, 720};
        if (SDL_SoftStretchLinear(view, nullptr, out, &whole) != 0) SDL_BlitScaled(view, nullptr, out, &whole);
    } else {
        log::error(std::string("screenshot: no surface (") + SDL_GetError() + ")");
    }
    SDL_FreeSurface(view);
    return out;
}

bool writePng(SDL_Surface* surface, const std::string& path) {
    // A null from a failed read can be passed straight in.
    if (!surface) return false;
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) {
        log::error("screenshot: cannot write " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    // Buffered bytes reach the disk at close: a full disk shows only there.
    const bool saved = IMG_SavePNG_RW(surface, out, 0) == 0;
    // Closed even when saving failed, so the handle never leaks.
    const bool closed = SDL_RWclose(out) == 0;
    if (!saved || !closed) {
        log::error("screenshot: cannot write " + path + " (" + (saved ? std::string("the file could not be completed") : SDL_GetError()) + ")");
        return false;
    }
    return true;
}

}  // namespace engine
