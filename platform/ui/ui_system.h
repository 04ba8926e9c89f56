#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/pointer.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class InputField;
class RenderContext;
class Scene;
class ScreenPainter;
class Selectable;
class UiPainter;
class Widget;

// Keys the app passes on while an input field has the focus.
enum class UiKey { Backspace,
                   Enter,
                   Escape };

// Lays out the widgets of a scene's canvases and routes the pointer to them.
// The app calls, each frame:
//   update(scene, pointer)   after input, before scene.step: layout, then
//                            press / drag / release / click on the top-most
//                            widget under the pointer
//   draw(scene, painter)     after the world is drawn
// and passes typed text and keys on while wantsTextInput().
//
// Hit testing walks screen canvases from the top one down, widgets from the
// last drawn to the first, and takes the first active, enabled widget with
// raycastTarget whose rect holds the point. The press goes to the nearest
// control (Selectable) on that widget's object or above it; a click is a
// release over the control that took the press. A control smaller than a
// finger is hit within kMinTouchTarget pixels around its centre.
class UiSystem {
public:
    static constexpr float kMinTouchTarget = 64;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void update(Scene& scene, const Pointer& pointer);
    // Computes every widget's rect (also done by update and draw), when
    // anything it depends on changed since the last layout: the canvases and
    // their fields, the objects under them (added, removed, reordered,
    // (de)activated, components added, local scale), a widget's layout
    // fields, a text, whether a widget takes the pointer. Widgets are laid out
    // in canvas pixels, so the output's size does not enter.
    void layout(Scene& scene);
    // Canvases laid out and pointer hit tests run so far (tests, benchmarks).
    long layouts() const { return layouts_; }
    long hitTests() const { return hitTests_; }
    // World canvases (bars and numbers over units) are only drawn, never hit:
    // a UI nobody sees (the simulator's) leaves them out of layout and drawing.
    void setWorldCanvases(bool on) { worldCanvases_ = on; }
    void draw(Scene& scene, UiPainter& painter);
    // Draws through the render context, world canvases seen through the
    // scene's main camera; keeps text textures from frame to frame, so call
    // releaseRenderResources() before that context's renderer is destroyed.
    void draw(Scene& scene, RenderContext& context);
    void releaseRenderResources();

    // True while the pointer is over a widget that catches it, and through a
    // press that began on one until its release (dragging a slider off its
    // track, or a button that hid itself on click, never reaches the board).
    bool pointerOverUi() const { return overUi_; }
    // The system routing the running game's pointer (set by the app), or null.
    static UiSystem* current() { return current_; }
    static void setCurrent(UiSystem* system) { current_ = system; }
    // The top-most widget under a logical screen point, from the last layout.
    Widget* hitTest(Vec2 screenPoint) const;
    // The control that a hit on this widget reaches, if any.
    static Selectable* controlFor(const Widget& hit);

    // Keyboard focus for input fields: the old field's edit ends (committed).
    void focus(InputField* field);
    InputField* focused() const;
    bool wantsTextInput() const { return focused() != nullptr; }
    // Where the focused field is, for the platform's text-input (IME) box.
    UiRect textInputRect() const;
    void handleTextInput(const std::string& utf8);
    // True when the focused field used the key (so Escape does not also open
    // the battle's menu).
    bool handleKey(UiKey key);

private:
    // What a canvas's last layout was made from (see layout()).
    struct Snapshot;
    struct CanvasWidgets {
        Ref<Canvas> canvas;
        std::vector<Ref<Widget>> widgets;  // drawing order
        std::shared_ptr<Snapshot> made;
    };
    void layoutCanvas(Canvas& canvas, CanvasWidgets& out);
    void releasePress(const Pointer& pointer, Selectable* over, bool click);

    std::vector<CanvasWidgets> canvases_;  // drawing order
    std::unique_ptr<ScreenPainter> painter_;
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    bool pressBeganOnUi_ = false;
    bool overUi_ = false;
    const Scene* laidOutScene_ = nullptr;
    long layouts_ = 0, hitTests_ = 0;
    // Moves when a screen canvas is laid out again or the screen canvases change.
    long screenLayouts_ = 0;
    std::vector<const Canvas*> screenOrder_;
    // The idle pointer's last hit, reused while it stays put and the widgets hold.
    bool hitValid_ = false;
    Vec2 hitAt_{};
    long hitLayout_ = 0;  // screenLayouts_ when it was tested
    Ref<Widget> hit_;
    bool worldCanvases_ = true;
    static inline UiSystem* current_ = nullptr;
};

}  // namespace engine
