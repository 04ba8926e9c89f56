#include "platform/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/picture.h"

namespace engine {

PictureCache::PictureCache(SDL_Renderer* renderer)
    : renderer_(renderer) {}

PictureCache::~PictureCache() {
    clear();
}

void PictureCache::setPixelScale(float scale) {
    if (scale == pixelScale_) return;
    pixelScale_ = scale;
    ++epoch_;
}

void PictureCache::setStorage(Storage storage) {
    if (storage == storage_) return;
    clear();
    storage_ = storage;
}

void PictureCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

void PictureCache::clear() {
    for (auto& [serial, e] : entries_) release(e);
    entries_.clear();
}

float PictureCache::quantise(float density) {
    if (!(density > 0)) return 0;
    // Quarter-octave steps: at most 19 % more pixels than drawn.
    float steps = std::ceil(std::log2(density) * 4.0f - 1e-4f);
    return std::exp2(steps / 4.0f);
}

const PictureCache::Entry* PictureCache::get(const Picture& picture, float density) {
    Entry& e = entries_[picture.serial];
    if (e.failed) return nullptr;
    bool fresh = e.epoch == epoch_ && (e.texture || e.surface);
    if (fresh && e.density >= density * 0.999f) return &e;
    // First at exactly the drawn density (what most pictures are always drawn
    // at); growing, a step ahead, so squash and stretch settle quickly.
    float want = fresh ? std::max(quantise(density), e.density) : density;
    if (!rasterise(picture, want, e)) return nullptr;
    return &e;
}

bool PictureCache::rasterise(const Picture& picture, float density, Entry& e) {
    const Picture::ViewBox& vb = picture.viewBox;
    // Cap the larger side; keep at least one pixel.
    float maxSide = std::max(vb.w, vb.h) * density;
    if (maxSide > kMaxSide) density *= kMaxSide / maxSide;
    int w = std::max(1, static_cast<int>(std::ceil(vb.w * density - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(vb.h * density - 1e-3f)));

    SDL_RWops* rw = SDL_RWFromConstMem(picture.svg.data(), static_cast<int>(picture.svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!surface) {
        log::error(picture.file + ": the picture cannot be rasterised (" + SDL_GetError() + ")");
        release(e);
        e = Entry{};
        e.failed = true;
        return false;
    }
    // The rasteriser fits the document into w x h keeping its aspect, so the
    // viewBox covers the top-left part of the surface; it rounds the surface
    // size up after a float scale (60 px can come back 61), so drop the
    // sliver it adds: it would only be a transparent edge.
    float scale = std::min(static_cast<float>(w) / picture.documentSize.x, static_cast<float>(h) / picture.documentSize.y);
    if (surface->w > w || surface->h > h) {
        SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormat(0, std::min(w, surface->w), std::min(h, surface->h), 32, surface->format->format);
        if (cropped) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(surface, nullptr, cropped, nullptr);
            SDL_FreeSurface(surface);
            surface = cropped;
        }
    }
    bool opaque = true;
    if (surface->format->Amask) {
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h && opaque; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                uint32_t px = 0;
                std::memcpy(&px, row + x * 4, 4);
                if ((px & surface->format->Amask) != surface->format->Amask) {
                    opaque = false;
                    break;
                }
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int sw = surface->w, sh = surface->h;
    if (storage_ == Storage::Surface) {
        pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    } else {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(surface);
    if (!texture && !pixels) {
        log::error(picture.file + ": no texture for the picture (" + SDL_GetError() + ")");
        release(e);
        e = Entry{};
        e.failed = true;
        return false;
    }
    release(e);
    e.texture = texture;
    e.surface = pixels;
    e.width = sw;
    e.height = sh;
    e.u1 = std::min(1.0f, picture.documentSize.x * scale / static_cast<float>(sw));
    e.v1 = std::min(1.0f, picture.documentSize.y * scale / static_cast<float>(sh));
    e.density = density;
    e.opaque = opaque;
    e.epoch = epoch_;
    e.failed = false;
    return true;
}

}  // namespace engine
