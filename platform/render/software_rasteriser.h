#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

struct Vec2;

// Draws textured convex polygons straight into a 32-bit surface, for SDL's
// software renderer. SDL's own path blits every blended triangle through a
// temporary surface (about 12 us for a 30 px triangle here), which puts a
// battle at ~40 ms a frame; this one walks each polygon's rows once.
//
// Texture and target pixels are 0xAARRGGBB words (SDL's ARGB8888; an RGB888
// target's top byte is ignored). Sampling is nearest-texel with an affine
// mapping, as SDL's software renderer samples.
class SoftwareRasteriser {
public:
    enum class Blend { Alpha,
                       Add,
                       Opaque };

    // Only ARGB8888 and RGB888 targets are supported.
    static bool supports(const SDL_Surface* target);

    // clip: the pixels that may be written, in target pixels.
    void begin(SDL_Surface* target, int clipX, int clipY, int clipW, int clipH);

    // corners in target pixels, uv in 0..1 of texture (null texture: solid colour).
    // colour channels 0..255 multiply the texel.
    void drawPolygon(const SDL_Surface* texture, const Vec2* corners, const Vec2* uv, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Blend blend);

private:
    SDL_Surface* target_ = nullptr;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace engine
