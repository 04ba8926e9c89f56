#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Picture;

// Textures of pictures, rasterised lazily at the density they are drawn at.
//
// A picture is rasterised the first time it is drawn, at the density drawn.
// A draw serves itself from a raster of its density up to a quarter octave
// (19 %) denser; nearest-texel sampling would alias a picture drawn much
// smaller than its raster, so another size is rasterised instead, an eighth
// of an octave ahead so animated stretching settles quickly. A picture keeps
// at most kSizesPerPicture rasters (the least recently used goes). After the
// pixel scale changes every picture rasterises again on its next draw.
class PictureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // Storage::Texture
        SDL_Surface* surface = nullptr;  // Storage::Surface: ARGB8888 pixels
        int width = 0;                   // texture pixels
        int height = 0;
        float u1 = 1;  // the viewBox spans uv (0,0)..(u1,v1) of the texture
        float v1 = 1;
        float density = 0;    // texture pixels per SVG unit
        bool opaque = false;  // every pixel fully opaque: drawn without blending
        uint64_t lastUse = 0;
    };

    static constexpr int kSizesPerPicture = 4;
    // Texture sides are capped here (a huge zoom draws a softer picture).
    static constexpr int kMaxSide = 4096;

    explicit PictureCache(SDL_Renderer* renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Textures for SDL to draw, or pixels for the software rasteriser.
    enum class Storage { Texture,
                         Surface };
    // Drops what is cached when the storage changes.
    void setStorage(Storage storage);
    Storage storage() const { return storage_; }

    // Call when the output's pixel scale changes.
    void setPixelScale(float scale);
    float pixelScale() const { return pixelScale_; }

    // The texture for drawing picture at density output pixels per SVG unit;
    // null when the picture cannot be rasterised.
    const Entry* get(const Picture& picture, float density);
    // Drops every texture.
    void clear();

    // Rasterisations since the cache was made (tests, benchmarks).
    int rasterisations() const { return rasterisations_; }
    // Rasters held.
    int size() const;
    // Changes whenever one of the picture's rasters is made or dropped: what
    // was drawn of it before may look different now (the kept still layer
    // checks the pictures it holds). 0 while it has none; never the same
    // value twice.
    uint64_t stampOf(uint64_t pictureSerial) const;

private:
    struct Sizes {
        uint32_t epoch = 0;
        bool failed = false;  // the rasteriser refused it (reported once)
        uint64_t stamp = 0;   // stampOf
        std::vector<Entry> rasters;
    };
    bool rasterise(const Picture& picture, float density, Entry& entry);
    static void release(Entry& entry);

    SDL_Renderer* renderer_;
    Storage storage_ = Storage::Texture;
    float pixelScale_ = 1;
    uint32_t epoch_ = 1;
    uint64_t uses_ = 0;
    int rasterisations_ = 0;
    uint64_t stamps_ = 0;
    std::unordered_map<uint64_t, Sizes> pictures_;
};

}  // namespace engine
