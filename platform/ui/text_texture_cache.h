#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Text;

// What a text's picture depends on; any change rasterises it again. Sizes are
// output pixels, so a window resize or a widget scale gives a new, sharp one.
struct TextRasterKey {
    std::string text;
    int pixelSize = 0;
    int outline = 0;
    int wrapWidth = 0;  // 0: no wrapping
    int align = 0;      // horizontal alignment of the lines, 0 / 1 / 2
    int lineSpacingPercent = 100;
    uint32_t color = 0;  // 0xRRGGBB; alpha is applied when drawing
    uint32_t outlineColor = 0;
    bool operator==(const TextRasterKey&) const = default;
};

// One texture per text widget, kept until what it shows changes or the widget
// has not been drawn for a while. Owns its textures; destroy it before the
// renderer.
class TextTextureCache {
public:
    explicit TextTextureCache(SDL_Renderer* renderer)
        : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;  // output pixels
        int height = 0;
    };
    // Null texture when there is nothing to draw (no font, empty text).
    const Raster& get(const Text& owner, const TextRasterKey& key);
    // Drops textures not asked for in the last few frames.
    void endFrame();

    int rasterisations() const { return rasterisations_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TextRasterKey key;
        Raster raster;
        uint64_t lastFrame = 0;
    };
    Raster render(const TextRasterKey& key);

    SDL_Renderer* renderer_;
    std::unordered_map<const Text*, Entry> entries_;
    uint64_t frame_ = 0;
    int rasterisations_ = 0;
};

}  // namespace engine
