/*
 * Draws a fading tip and a modal countdown panel from the state of the ad service, and passes skip
 * clicks and tip holds back to it. The service keeps the timing; the overlay itself keeps only
 * cached text textures, one per label. handlePointer and draw both read the service's rewarded
 * state, so the pointer is taken just while the panel is active.
 */
#include "platform/app/ad_overlay.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/ads/local_ad_service.h"
#include "platform/data/data_index.h"
#include "platform/input/pointer.h"
#include "platform/render/picture.h"
#include "platform/render/render_context.h"
#include "platform/ui/ad_tip_spot.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_system.h"

namespace engine {

AdOverlay::~AdOverlay() {
    // The labels own their textures. SDL frees a renderer's textures along with it, so the overlay
    // has to be destroyed before the renderer.
    for (Label* l : {&tip_, &title_, &countdown_, &note_, &skip_})
        if (l->texture) SDL_DestroyTexture(l->texture);
}

bool AdOverlay::handlePointer(const Pointer& pointer) {
    if (!service_.rewarded().active) return false;
    // Only the release is tested, so a press that began elsewhere still skips if it ends on the
    // button. Whatever the pointer does, the active panel reports it as taken.
    if (pointer.exists && pointer.releasedThisFrame && kSkip.contains(pointer.position)) service_.skipRewarded();
    return true;
}

namespace {

// The game's own pictures for the panel, when the data has them.
const Picture* picture(const char* name) {
    // Null without a current index or a picture of that name; panel then falls back to a flat
    // rectangle.
    const DataIndex* index = DataIndex::current();
    return index ? index->find<Picture>(name) : nullptr;
}

void panel(RenderContext& context, const char* pictureName, const ScreenRect& r, Color flat) {
    if (const Picture* p = picture(pictureName))
        context.drawPictureRect(*p, r, {1, 1, 1, flat.a});
    else
        context.fillRect(r, flat);
}

}  // namespace

// Draws text centred on a point, rebuilding the label's texture only when the text, size, wrap
// width or pixel scale differs from the cached one. Colour is not part of that test, so a fading
// tip does not rasterise its text again each frame.
void AdOverlay::drawLabel(RenderContext& context, Label& label, const std::string& text, int size, Vec2 center, Color color, float wrapWidth) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.available()) return;
    // Rasterised at the output's pixel size so it stays crisp.
    float scale = context.pixelScale();
    if (!label.texture || label.text != text || label.size != size || label.scale != scale || label.wrap != wrapWidth) {
        // Made before the old one goes (never the same address for new
        // content), and the frame counts as changed.
        SDL_Texture* old = label.texture;
        // Cleared first so that a failure below leaves no pointer to a destroyed texture; the next
        // draw then tries again.
        label.texture = nullptr;
        context.markChanged();
        // Size 22 at a pixel scale of 1.5 asks for a 33 pixel font. The lower bound of 1 keeps
        // tiny scales from asking for size 0.
        TTF_Font* font = fonts.font(std::max(1, static_cast<int>(std::lround(size * scale))));
        // Rendered white so that the colour given to drawTexture decides the final look.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = !font           ? nullptr
                         : wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth * scale))
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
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
        label.wrap = wrapWidth;
        label.scale = scale;
    }
    if (!label.texture) return;
    // Back from pixels to layout units: a texture 66 pixels high at scale 1.5 takes up 44 units.
    float w = label.w / scale, h = label.h / scale;
    context.drawTexture(label.texture, {center.x - w / 2, center.y - h / 2, w, h}, color);
}

void AdOverlay::draw(RenderContext& context, const Scene* scene, const UiSystem* ui) {
    const Color ink{0.24f, 0.16f, 0.09f, 1};
    const bool english = service_.english();
    if (auto tip = service_.tip(); tip.visible) {
        Box box = kTip;
        bool covered = false;
        if (const AdTipSpot* spot = scene ? AdTipSpot::in(*scene) : nullptr) {
            const UiRect& r = spot->canvasRect();
            box = {r.x, r.y, r.w, r.h};
            // Something that takes the pointer over the spot belongs to a
            // panel above it: the tip waits until the spot is clear.
            covered = ui && ui->hitTest(r.center()) != nullptr;
        }
        // Told on every draw with a visible tip, so the hold ends as soon as the spot is clear;
        // the else branch below lifts it when no tip is visible.
        service_.holdTip(covered);
        if (!covered) {
            // Fades out over its last half second.
            const float a = std::min(1.0f, tip.secondsLeft * 2);
            // The border is a larger rectangle drawn first, showing 3 units on each side of the
            // box. Both alphas carry the fade factor, 0.5 with a quarter second left.
            context.fillRect({box.x - 3, box.y - 3, box.w + 6, box.h + 6}, {0.45f, 0.29f, 0.15f, 0.9f * a});
            context.fillRect({box.x, box.y, box.w, box.h}, {0.98f, 0.93f, 0.80f, 0.95f * a});
            drawLabel(context, tip_, tip.text, 22, {box.x + box.w / 2, box.y + box.h / 2}, {ink.r, ink.g, ink.b, a}, box.w - 24);
        }
    } else {
        service_.holdTip(false);
    }
    auto rewarded = service_.rewarded();
    if (!rewarded.active) return;
    // Dims the whole 1280 by 720 layout; the panel parts follow from back to front.
    context.fillRect({0, 0, 1280, 720}, {0.1f, 0.07f, 0.04f, 0.6f});
    panel(context, "ui_panel", {kPanel.x, kPanel.y, kPanel.w, kPanel.h}, {0.98f, 0.93f, 0.80f, 1});
    drawLabel(context, title_, english ? "Watch to unlock a level" : "看完解锁一关", 34, {640, 236}, ink);
    // Rounded up, so 4.2 seconds shows 5 and the count reads 0 only once no time is left.
    const int seconds = static_cast<int>(std::ceil(rewarded.secondsLeft));
    panel(context, "ui_button_round", {590, 280, 100, 100}, {0.62f, 0.42f, 0.22f, 1});
    drawLabel(context, countdown_, std::to_string(seconds), 56, {640, 330}, {1, 0.97f, 0.9f, 1});
    drawLabel(context, note_, english ? "The next level unlocks when the count reaches 0" : "倒数结束后解锁下一关", 22, {640, 406}, ink);
    // The same box handlePointer tests, so the drawn button and its touch area move together.
    panel(context, "ui_button_wood", {kSkip.x, kSkip.y, kSkip.w, kSkip.h}, {0.62f, 0.42f, 0.22f, 1});
    drawLabel(context, skip_, english ? "Skip" : "跳过", 28, {kSkip.x + kSkip.w / 2, kSkip.y + kSkip.h / 2}, {1, 0.97f, 0.9f, 1});
}

}  // namespace engine
