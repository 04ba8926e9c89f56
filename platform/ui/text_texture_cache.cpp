/*
 * Draws each text owner's string into one SDL texture and hands the same texture back until its
 * key changes. get() finds the owner's entry, stamps it with the current frame and calls render()
 * when the key differs. render() breaks the text into lines, rasterises them one by one, stacks
 * them on a transparent surface and uploads that. endFrame() drops entries that have gone unused
 * and advances the frame counter the stamps come from, so it belongs after a frame's draws.
 */
#include "platform/ui/text_texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"

namespace engine {
namespace {
// Frames a texture survives without being drawn (a panel hidden for a moment
// keeps its texts).
constexpr uint64_t kKeepFrames = 120;
// Larger pictures than this are not made (a runaway scale).
constexpr int kMaxSide = 4096;

SDL_Color sdlColor(uint32_t rgb) {
    return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}
}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [owner, e] : entries_)
        if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
}

const TextTextureCache::Raster& TextTextureCache::get(const Text& owner, const TextRasterKey& key) {
    // Entries are found by the owner's address alone and the owner is never read. A destroyed text
    // needs no call here: its entry ages out in endFrame().
    Entry& e = entries_[&owner];
    e.lastFrame = frame_;
    // A null texture is no hit, so a text that gave no picture goes through render() again on the
    // next call, even with the same key.
    if (e.raster.texture && e.key == key) return e.raster;
    // The new texture is made before the old one goes, so the two never
    // share an address: a frame drawing the same texture draws the same text.
    SDL_Texture* old = e.raster.texture;
    e.key = key;
    e.raster = render(key);
    if (old) SDL_DestroyTexture(old);
    return e.raster;
}

void TextTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives the end of frame 130 (a gap of 120) and goes at
        // the end of frame 131. lastFrame never runs ahead of frame_, so the unsigned difference
        // cannot wrap.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.raster.texture) SDL_DestroyTexture(it->second.raster.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

TextTextureCache::Raster TextTextureCache::render(const TextRasterKey& key) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!renderer_ || key.text.empty() || !fonts.available()) return {};
    TTF_Font* font = fonts.font(key.pixelSize);
    TTF_Font* outlineFont = key.outline > 0 ? fonts.font(key.pixelSize, key.outline) : nullptr;
    if (!font) return {};
    ++rasterisations_;

    auto lines = breakLines(key.text, static_cast<float>(key.wrapWidth), [&](std::string_view s) { return fonts.measure(s, key.pixelSize); });
    // Without an outline font the text is drawn plain and needs no margin.
    const int pad = outlineFont ? key.outline : 0;
    const int lineHeight = TTF_FontHeight(font);
    // A line skip of 20 at 150 percent gives a step of 30. The floor of 1 keeps lines moving down
    // when the percentage is zero or negative.
    const int step = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(key.lineSpacingPercent) / 100.0f)));

    struct Rendered {
        SDL_Surface* fill = nullptr;
        SDL_Surface* outline = nullptr;
        int width = 0;
    };
    std::vector<Rendered> rendered(lines.size());
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A blank line keeps its slot with null surfaces, so it still takes up a step of height.
        if (lines[i].text.empty()) continue;
        Rendered& r = rendered[i];
        r.fill = TTF_RenderUTF8_Blended(font, lines[i].text.c_str(), sdlColor(key.color));
        if (outlineFont) r.outline = TTF_RenderUTF8_Blended(outlineFont, lines[i].text.c_str(), sdlColor(key.outlineColor));
        r.width = r.fill ? r.fill->w + 2 * pad : 0;
        width = std::max(width, r.width);
    }
    // Only the last line needs its full height: three lines of height 20 with pad 2 and step 24
    // give 24 + 48 = 72.
    int height = lineHeight + 2 * pad + step * static_cast<int>(lines.size() - 1);
    Raster out;
    if (width > 0 && width <= kMaxSide && height <= kMaxSide) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
            // The bottom layer is copied as it is (blending onto the empty block
            // would darken its soft edges) unless lines overlap (tight spacing).
            const bool overlap = lineHeight + 2 * pad > step;
            // With height 20, pad 2 and step 22, neighbours share two rows, where a plain copy
            // would wipe the bottom of the line above.
            const SDL_BlendMode bottom = overlap ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            for (size_t i = 0; i < lines.size(); ++i) {
                Rendered& r = rendered[i];
                if (!r.fill) continue;
                // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for align 0, 1 or 2.
                int x = static_cast<int>(std::lround(static_cast<float>(width - r.width) * 0.5f * static_cast<float>(key.align)));
                int y = step * static_cast<int>(i);
                if (r.outline) {
                    SDL_SetSurfaceBlendMode(r.outline, bottom);
                    SDL_Rect at{x, y, r.outline->w, r.outline->h};
                    SDL_BlitSurface(r.outline, nullptr, block, &at);
                }
                // Over an outline the fill must blend, or its transparent pixels would replace the
                // outline around the glyphs.
                SDL_SetSurfaceBlendMode(r.fill, r.outline ? SDL_BLENDMODE_BLEND : bottom);
                SDL_Rect at{x + pad, y + pad, r.fill->w, r.fill->h};
                SDL_BlitSurface(r.fill, nullptr, block, &at);
            }
            out.texture = SDL_CreateTextureFromSurface(renderer_, block);
            if (out.texture) {
                SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
                out.width = width;
                out.height = height;
            }
            SDL_FreeSurface(block);
        }
    }
    // The surfaces are freed here on every path, including when the block was too large or could
    // not be made.
    for (Rendered& r : rendered) {
        if (r.fill) SDL_FreeSurface(r.fill);
        if (r.outline) SDL_FreeSurface(r.outline);
    }
    return out;
}

}  // namespace engine
