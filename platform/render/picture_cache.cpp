/*
 * Turns the SVG text of pictures into SDL textures or surfaces and keeps several sizes of each.
 * get looks up the picture by serial, drops rasters of an older pixel scale, and returns a fitting
 * raster or makes one through rasterise. The epoch marks which pixel scale a set of rasters
 * belongs to, and stamps tell callers when a set has changed. The cache owns the textures and
 * surfaces; callers only borrow entries.
 */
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

// Only the epoch moves here; get releases a picture's old rasters when that picture is next asked
// for.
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
    for (auto& [serial, sizes] : pictures_)
        for (Entry& e : sizes.rasters) release(e);
    // The failed marks go too, so a refused picture gets another try. stamps_ is not reset, so no
    // stamp comes back.
    pictures_.clear();
}

uint64_t PictureCache::stampOf(uint64_t pictureSerial) const {
    auto it = pictures_.find(pictureSerial);
    return it == pictures_.end() ? 0 : it->second.stamp;
}

int PictureCache::size() const {
    int n = 0;
    for (const auto& [serial, sizes] : pictures_) n += static_cast<int>(sizes.rasters.size());
    return n;
}

const PictureCache::Entry* PictureCache::get(const Picture& picture, float density) {
    // A new record has epoch 0 while epoch_ starts at 1, so its first call with a usable density
    // enters the epoch branch below and takes a stamp.
    Sizes& sizes = pictures_[picture.serial];
    // Written this way round, the density test also refuses NaN.
    if (sizes.failed || !(density > 0)) return nullptr;
    if (sizes.epoch != epoch_) {
        for (Entry& e : sizes.rasters) release(e);
        sizes.rasters.clear();
        sizes.epoch = epoch_;
        sizes.stamp = ++stamps_;
    }
    ++uses_;
    // The least dense raster that is dense enough, unless it is so dense that
    // sampling it would alias.
    constexpr float kQuarterOctave = 1.189207f, kEighthOctave = 1.090508f;
    // At density 2 a raster from 1.998 to about 2.378 will do, and the least dense of those wins;
    // the 0.999 absorbs float error.
    Entry* best = nullptr;
    for (Entry& e : sizes.rasters)
        if (e.density >= density * 0.999f && e.density <= density * kQuarterOctave && (!best || e.density < best->density)) best = &e;
    if (best) {
        best->lastUse = uses_;
        return best;
    }
    // The first raster is exact. A later one for density 2 is made at about 2.181, which then
    // serves draws from about 1.834 to 2.183.
    float want = sizes.rasters.empty() ? density : density * kEighthOctave;
    Entry fresh;
    if (!rasterise(picture, want, fresh)) {
        sizes.failed = true;
        return nullptr;
    }
    fresh.lastUse = uses_;
    sizes.stamp = ++stamps_;
    // At the limit the new raster takes the slot of the least recently used one, so an entry
    // pointer handed out earlier may now describe another size.
    if (static_cast<int>(sizes.rasters.size()) >= kSizesPerPicture) {
        auto oldest = std::min_element(sizes.rasters.begin(), sizes.rasters.end(), [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        release(*oldest);
        *oldest = fresh;
        return &*oldest;
    }
    sizes.rasters.reserve(kSizesPerPicture);  // entries handed out stay put
    sizes.rasters.push_back(fresh);
    return &sizes.rasters.back();
}

bool PictureCache::rasterise(const Picture& picture, float density, Entry& e) {
    const Picture::ViewBox& vb = picture.viewBox;
    // Cap the larger side; keep at least one pixel.
    float maxSide = std::max(vb.w, vb.h) * density;
    // A 1000 x 500 viewBox at density 8 would be 8000 wide; density drops to 4.096 and the raster
    // is 4096 x 2048.
    if (maxSide > kMaxSide) density *= kMaxSide / maxSide;
    // The small subtraction keeps float error from adding a pixel: 60.0001 becomes 60, not 61.
    int w = std::max(1, static_cast<int>(std::ceil(vb.w * density - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(vb.h * density - 1e-3f)));

    SDL_RWops* rw = SDL_RWFromConstMem(picture.svg.data(), static_cast<int>(picture.svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!surface) {
        log::error(picture.file + ": the picture cannot be rasterised (" + SDL_GetError() + ")");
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
            // With blending off the blit copies alpha as it is instead of mixing it into the empty
            // surface.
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
        return false;
    }
    e.texture = texture;
    e.surface = pixels;
    e.width = sw;
    e.height = sh;
    // A 100 x 50 document in a 61 x 31 surface has scale 0.61 and covers 61 x 30.5 pixels, so u1
    // is 1 and v1 about 0.984.
    e.u1 = std::min(1.0f, picture.documentSize.x * scale / static_cast<float>(sw));
    e.v1 = std::min(1.0f, picture.documentSize.y * scale / static_cast<float>(sh));
    e.density = density;
    e.opaque = opaque;
    return true;
}

}  // namespace engine
