#include "platform/app/ad_overlay.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/ads/local_ad_service.h"
#include "platform/input/pointer.h"
#include "platform/render/render_context.h"
#include "platform/ui/font_library.h"

namespace engine {

AdOverlay::~AdOverlay() {
    for (Label* l : {&tip_, &title_, &countdown_, &skip_})
        if (l->texture) SDL_DestroyTexture(l->texture);
}

bool AdOverlay::handlePointer(const Pointer& pointer) {
    if (!service_.rewarded().active) return false;
    if (pointer.exists && pointer.releasedThisFrame && kSkip.contains(pointer.position)) service_.skipRewarded();
    return true;
}

void AdOverlay::drawLabel(RenderContext& context, Label& label, const std::string& text, int size, Vec2 center, Color color) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.available()) return;
    // Rasterised at the output's pixel size so it stays crisp.
    float scale = context.pixelScale();
    if (!label.texture || label.text != text || label.size != size || label.scale != scale) {
        // Made before the old one goes (never the same address for new
        // content), and the frame counts as changed.
        SDL_Texture* old = label.texture;
        label.texture = nullptr;
        context.markChanged();
        TTF_Font* font = fonts.font(std::max(1, static_cast<int>(std::lround(size * scale))));
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (!s) {
            if (old) SDL_DestroyTexture(old);
            return;
        }
        label.texture = SDL_CreateTextureFromSurface(context.renderer(), s);
        if (old) SDL_DestroyTexture(old);
        label.w = s->w;
        label.h = s->h;
        SDL_FreeSurface(s);
        label.text = text;
        label.size = size;
        label.scale = scale;
    }
    if (!label.texture) return;
    float w = label.w / scale, h = label.h / scale;
    context.drawTexture(label.texture, {center.x - w / 2, center.y - h / 2, w, h}, color);
}

void AdOverlay::draw(RenderContext& context) {
    const Color ink{0.24f, 0.16f, 0.09f, 1};
    if (auto tip = service_.tip(); tip.visible) {
        // Fades out over its last half second.
        float a = std::min(1.0f, tip.secondsLeft * 2);
        context.fillRect({240, 640, 800, 52}, {0.98f, 0.93f, 0.80f, 0.92f * a});
        drawLabel(context, tip_, tip.text, 22, {640, 666}, {ink.r, ink.g, ink.b, a});
    }
    auto rewarded = service_.rewarded();
    if (!rewarded.active) return;
    context.fillRect({0, 0, 1280, 720}, {0, 0, 0, 0.55f});
    context.fillRect({kPanel.x - 6, kPanel.y - 6, kPanel.w + 12, kPanel.h + 12}, {0.45f, 0.29f, 0.15f, 1});
    context.fillRect({kPanel.x, kPanel.y, kPanel.w, kPanel.h}, {0.98f, 0.93f, 0.80f, 1});
    drawLabel(context, title_, "奖励观看 · Reward", 32, {640, 240}, ink);
    int seconds = static_cast<int>(std::ceil(rewarded.secondsLeft));
    drawLabel(context, countdown_, std::to_string(seconds), 72, {640, 350}, ink);
    context.fillRect({kSkip.x, kSkip.y, kSkip.w, kSkip.h}, {0.62f, 0.42f, 0.22f, 1});
    drawLabel(context, skip_, "跳过 Skip", 26, {kSkip.x + kSkip.w / 2, kSkip.y + kSkip.h / 2}, {1, 0.97f, 0.9f, 1});
}

}  // namespace engine
