#pragma once

#include <SDL.h>

#include <string>

#include "platform/core/math.h"

namespace engine {

class LocalAdService;
class RenderContext;
class Scene;
class UiSystem;
struct Pointer;

// Draws the local advertising service on top of everything: a small tip in
// the scene's tip spot (AdTipSpot; the bottom of the screen without one),
// held back while a modal panel covers that spot, and the rewarded panel
// with its countdown and a skip button, in the game's own pictures when the
// data has them. While the panel is up it takes the pointer: nothing beneath
// it can be touched.
class AdOverlay {
public:
    explicit AdOverlay(LocalAdService& service)
        : service_(service) {}
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // True when the overlay took the pointer this frame.
    bool handlePointer(const Pointer& pointer);
    // The scene and its widget routing place the tip (either may be null).
    void draw(RenderContext& context, const Scene* scene = nullptr, const UiSystem* ui = nullptr);

    struct Box {
        float x, y, w, h;
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    static constexpr Box kPanel{340, 170, 600, 380};
    static constexpr Box kSkip{520, 432, 240, 88};
    static constexpr Box kTip{240, 640, 800, 52};  // without a tip spot

private:
    struct Label {
        std::string text;
        int size = 0;
        float wrap = 0;
        float scale = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    void drawLabel(RenderContext& context, Label& label, const std::string& text, int size, Vec2 center, Color color, float wrapWidth = 0);

    LocalAdService& service_;
    Label tip_, title_, countdown_, note_, skip_;
};

}  // namespace engine
