#pragma once

#include <SDL.h>

#include <string>

#include "platform/core/math.h"

namespace engine {

class LocalAdService;
class RenderContext;
struct Pointer;

// Draws the local advertising service on top of everything: a small tip at
// the bottom of the screen, and the rewarded panel with its countdown and a
// skip button. While the panel is up it takes the pointer: nothing beneath
// it can be touched.
class AdOverlay {
public:
    explicit AdOverlay(LocalAdService& service) : service_(service) {}
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // True when the overlay took the pointer this frame.
    bool handlePointer(const Pointer& pointer);
    void draw(RenderContext& context);

    struct Box {
        float x, y, w, h;
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    static constexpr Box kPanel{340, 180, 600, 360};
    static constexpr Box kSkip{540, 440, 200, 72};

private:
    struct Label {
        std::string text;
        int size = 0;
        float scale = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    void drawLabel(RenderContext& context, Label& label, const std::string& text, int size, Vec2 center, Color color);

    LocalAdService& service_;
    Label tip_, title_, countdown_, skip_;
};

}  // namespace engine
