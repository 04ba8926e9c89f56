#pragma once

// Screenshots compared with a reference within a per-channel tolerance
// (anti-aliasing and font hinting differ a little between runs and machines).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace test_pictures {

// The PNG as RGBA, or null if it cannot be read. Free with SDL_FreeSurface.
inline SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Channels of two same-sized pictures that differ by more than tolerance;
// worst receives the largest difference.
inline long differingChannels(const SDL_Surface& a, const SDL_Surface& b, int tolerance, int* worst = nullptr) {
    long off = 0;
    int most = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* pb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int i = 0; i < a.w * 4; ++i) {
            const int d = std::abs(int(pa[i]) - int(pb[i]));
            most = d > most ? d : most;
            if (d > tolerance) ++off;
        }
    }
    if (worst) *worst = most;
    return off;
}

}  // namespace test_pictures
