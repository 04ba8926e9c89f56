/*
 * Lays out the widgets of a scene's canvases, routes the pointer and keys to them and draws them.
 * layout() keeps a canvas's previous widget list while its Snapshot still matches the objects, and
 * otherwise walks the tree again. update() lays out first, then finds the widget under the pointer
 * and turns presses, drags and releases into calls on one pressed control. draw() goes through the
 * same lists in order, and hitTest() goes through them backwards, so what is drawn last is hit
 * first. Keys and typed text go to the single focused field.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_painter.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/widget.h"

namespace engine {
namespace {
// An object without a widget is laid out as one stretched over its parent:
// it passes the rect through, and its scale works about the rect's centre.
void visit(GameObject& obj, const UiRect& parentRect, const UiXform& parentXform, Canvas& canvas, std::vector<Ref<Widget>>& out) {
    Widget* w = obj.getComponent<Widget>();
    UiRect local = w ? w->layoutIn(parentRect) : parentRect;
    Vec2 pivot = w ? Vec2(local.x + w->pivot.x * local.w, local.y + w->pivot.y * local.h) : local.center();
    Vec2 s = obj.transform().localScale();
    // Scaling about the pivot leaves that point in place: a rect from 0 to 100 with its pivot at
    // 50 and scale 2 gets offset -50 and covers -50 to 150.
    UiXform xf = parentXform * UiXform::scaleAbout(pivot, s);
    if (w) {
        w->setLayout(xf.apply(local), xf.scale, &canvas);
        // Parents are listed before their children, so children draw on top and are hit first.
        out.push_back(Ref<Widget>(w));
    }
    for (Transform* child : obj.transform().children()) {
        GameObject& c = child->gameObject();
        // A canvas inside a canvas is a root of its own.
        if (c.destroyed() || !c.activeSelf() || c.getComponent<Canvas>()) continue;
        // Children are laid out in the unscaled rect. The scale travels only in xf, so it is
        // applied once, when setLayout() gets the mapped rect.
        visit(c, local, xf, canvas, out);
    }
}
// Controls are hit at least kMinTouchTarget wide and tall, about their centre.
UiRect hitRect(const Widget& w) {
    UiRect r = w.canvasRect();
    Selectable* s = w.gameObject().getComponent<Selectable>();
    if (!s || !s->acceptsPointer()) return r;
    Vec2 c = r.center();
    // If the minimum were 40, a control of 20 by 60 would be hit over 40 by 60, reaching 10
    // further on the left and right.
    float hw = std::max(r.w, UiSystem::kMinTouchTarget) * 0.5f, hh = std::max(r.h, UiSystem::kMinTouchTarget) * 0.5f;
    return {c.x - hw, c.y - hh, hw * 2, hh * 2};
}
}  // namespace

// Every object a layout reached, in the order it reached them (each object's
// children follow it), with what the layout read of it. Checking it walks the
// same objects without looking components up.
struct UiSystem::Snapshot {
    struct Node {
        const GameObject* object;
        // The id tells a new object from a recorded one that had the same address.
        ObjectId id;
        bool skipped;  // destroyed, inactive or a canvas of its own: not entered
        bool active, destroyed;
        size_t components, children;
        Vec2 scale;
        const Widget* widget;  // null: none
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
        bool enabled, raycastTarget, accepts;
        const Text* text;
        std::string shown;
    };
    Canvas::Space space;
    Vec2 size;
    std::vector<Node> nodes;

    void add(const GameObject& o, bool skipped) {
        // These values follow the order in which Node declares its fields, so a field added there
        // needs its place here too.
        Node n{&o, o.id(), skipped, o.activeSelf(), o.destroyed(), o.components().size(), o.transform().children().size(), o.transform().localScale(), nullptr, {}, {}, {}, {}, {}, false, false, false, nullptr, {}};
        if (!skipped) {
            if (const Widget* w = o.getComponent<Widget>()) {
                n.widget = w;
                n.anchorMin = w->anchorMin, n.anchorMax = w->anchorMax, n.pivot = w->pivot, n.anchoredPosition = w->anchoredPosition, n.size = w->size;
                n.enabled = w->enabled(), n.raycastTarget = w->raycastTarget;
                const Selectable* s = o.getComponent<Selectable>();
                n.accepts = s && s->acceptsPointer();
                if ((n.text = dynamic_cast<const Text*>(w))) n.shown = n.text->text;
            }
        }
        nodes.push_back(std::move(n));
    }
    void walk(const GameObject& o) {
        for (const Transform* child : o.transform().children()) {
            const GameObject& c = child->gameObject();
            bool skipped = c.destroyed() || !c.activeSelf() || c.getComponent<Canvas>();
            // Skipped children are recorded as well, so holds() notices when one is activated
            // later.
            add(c, skipped);
            if (!skipped) walk(c);
        }
    }
    // The same walk over the objects as they are now; false at the first
    // difference. The canvas's own object places it (world canvases) but its
    // scale does not enter the layout.
    bool holds(const GameObject& o, size_t& k, bool root) const {
        if (k >= nodes.size()) return false;
        // k is one cursor shared by the whole recursion, so this walk must visit objects in
        // exactly the order add() recorded them: parent first, then children.
        const Node& n = nodes[k++];
        if (&o != n.object || !(o.id() == n.id) || o.activeSelf() != n.active || o.destroyed() != n.destroyed || o.components().size() != n.components ||
            o.transform().children().size() != n.children || (!root && !(o.transform().localScale() == n.scale)))
            return false;
        // Nothing below a skipped object was recorded, so changes in there do not disturb the
        // layout.
        if (n.skipped) return true;
        if (const Widget* w = n.widget) {
            if (!(w->anchorMin == n.anchorMin) || !(w->anchorMax == n.anchorMax) || !(w->pivot == n.pivot) || !(w->anchoredPosition == n.anchoredPosition) ||
                !(w->size == n.size) || w->enabled() != n.enabled || w->raycastTarget != n.raycastTarget)
                return false;
            // The component lookup is made only for objects that accepted the pointer when
            // recorded.
            const Selectable* s = n.accepts ? o.getComponent<Selectable>() : nullptr;
            if (n.accepts && !(s && s->acceptsPointer())) return false;
            if (n.text && n.text->text != n.shown) return false;
        }
        for (const Transform* child : o.transform().children())
            if (!holds(child->gameObject(), k, false)) return false;
        return true;
    }
    bool holds(const Canvas& c) const {
        size_t k = 0;
        return c.space == space && c.size == size && holds(c.gameObject(), k, true) && k == nodes.size();
    }
    void take(const Canvas& c) {
        space = c.space;
        size = c.size;
        nodes.clear();
        add(c.gameObject(), false);
        walk(c.gameObject());
    }
};

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::layoutCanvas(Canvas& canvas, CanvasWidgets& out) {
    out.canvas = Ref<Canvas>(&canvas);
    out.widgets.clear();
    GameObject& root = canvas.gameObject();
    UiRect rect = canvas.rect();
    Widget* w = root.getComponent<Widget>();
    if (w) {
        // The canvas is its own rect whatever the widget's fields say.
        w->setLayout(rect, {1, 1}, &canvas);
        out.widgets.push_back(Ref<Widget>(w));
    }
    for (Transform* child : root.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.destroyed() || !c.activeSelf() || c.getComponent<Canvas>()) continue;
        // The children start from the canvas rect and an identity transform, which keeps the
        // canvas object's own scale out.
        visit(c, rect, UiXform{}, canvas, out.widgets);
    }
}

void UiSystem::layout(Scene& scene) {
    std::vector<Canvas*> all = Canvas::inScene(scene);
    if (!worldCanvases_) all.erase(std::remove_if(all.begin(), all.end(), [](const Canvas* c) { return c->isWorld(); }), all.end());
    // World canvases first: they are drawn over the world, under the screen.
    std::stable_partition(all.begin(), all.end(), [](const Canvas* c) { return c->isWorld(); });
    // A canvas whose objects are as its last layout found them keeps it: on a
    // battle's board damage numbers come and go, the screen stays.
    std::unordered_map<const Canvas*, size_t> before;
    // Earlier layouts are considered only for the same scene. The map gives each canvas's index in
    // canvases_, which stays unchanged until the loop below is done.
    if (laidOutScene_ == &scene)
        for (size_t i = 0; i < canvases_.size(); ++i)
            if (const Canvas* c = canvases_[i].canvas.get()) before.emplace(c, i);
    laidOutScene_ = &scene;
    std::vector<CanvasWidgets> now(all.size());
    bool screenChanged = false;
    size_t screens = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas& c = *all[i];
        auto it = before.find(&c);
        if (it != before.end() && canvases_[it->second].made && canvases_[it->second].made->holds(c)) {
            // The widget list and its snapshot move over together, so the next call can check them
            // again.
            now[i] = std::move(canvases_[it->second]);
        } else {
            layoutCanvas(c, now[i]);
            if (!now[i].made) now[i].made = std::make_shared<Snapshot>();
            now[i].made->take(c);
            ++layouts_;
            // World canvases do not count here, since hitTest() passes them over.
            screenChanged = screenChanged || !c.isWorld();
        }
        if (!c.isWorld()) {
            // The screen canvases in the order the pointer tries them.
            if (screens >= screenOrder_.size() || screenOrder_[screens] != &c) screenChanged = true;
            if (screens < screenOrder_.size())
                screenOrder_[screens] = &c;
            else
                screenOrder_.push_back(&c);
            ++screens;
        }
    }
    // When the last of several canvases goes, each remaining slot still matches and only the count
    // shows it. This must be tested before the resize.
    if (screens != screenOrder_.size()) screenChanged = true;
    screenOrder_.resize(screens);
    canvases_ = std::move(now);
    // update() compares this counter with the one stored at its last hit test to decide whether
    // the hit is still good.
    if (screenChanged) ++screenLayouts_;
}

Widget* UiSystem::hitTest(Vec2 p) const {
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        Canvas* canvas = c->canvas.get();
        if (!canvas || canvas->isWorld()) continue;
        for (auto it = c->widgets.rbegin(); it != c->widgets.rend(); ++it) {
            Widget* w = it->get();
            // These flags are read as they are now, as they may have changed since the layout.
            if (!w || !w->enabled() || !w->raycastTarget || !w->gameObject().activeInHierarchy()) continue;
            if (hitRect(*w).contains(p)) return w;
        }
    }
    return nullptr;
}

Selectable* UiSystem::controlFor(const Widget& hit) {
    // The search climbs from the hit widget, so a press on a button's label reaches the button.
    // Disabled controls are passed over, and the canvas's own object is the last one tried.
    for (GameObject* o = &hit.gameObject(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (Selectable* s = o->getComponent<Selectable>(); s && s->enabled()) return s;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::releasePress(const Pointer& pointer, Selectable* over, bool click) {
    Selectable* s = pressed_.get();
    // The press is cleared before any callback runs, so handlers find it already over.
    pressed_.reset();
    if (!s) return;
    UiPointerEvent e{pointer.position, this};
    s->setPressed(false);
    s->pointerUp(e);
    // The control is checked after pointerUp(), so one that this call switched off does not click.
    if (click && over == s && s->acceptsPointer() && s->gameObject().activeInHierarchy()) s->click(e);
}

void UiSystem::update(Scene& scene, const Pointer& pointer) {
    layout(scene);

    // A field that went away takes its edit with it; a hidden one keeps what was typed.
    if (InputField* f = focused_.get(); f && !f->gameObject().activeInHierarchy()) {
        // Focus is cleared first, so whatever endEdit() sets off sees no focused field.
        focused_.reset();
        f->endEdit(true);
    }

    // The pointer is tested again only when it moved or the widgets changed.
    if (!pointer.exists) {
        // A pointer that comes back is tested anew, even at the position where it left.
        hitValid_ = false;
    } else if (!hitValid_ || hitLayout_ != screenLayouts_ || !(pointer.position == hitAt_)) {
        hit_ = Ref<Widget>(hitTest(pointer.position));
        hitAt_ = pointer.position;
        hitLayout_ = screenLayouts_;
        hitValid_ = true;
        ++hitTests_;
    }
    Widget* hit = pointer.exists ? hit_.get() : nullptr;
    Selectable* over = hit ? controlFor(*hit) : nullptr;
    UiPointerEvent e{pointer.position, this};

    if (pointer.exists && pointer.pressedThisFrame) {
        // A press may arrive while an earlier one is still held; the earlier control is let go
        // without a click.
        if (pressed_) releasePress(pointer, nullptr, false);
        // The old field's edit ends before the new control hears of the press. A press on the
        // focused field itself keeps the focus.
        if (InputField* f = focused_.get(); f && over != f) focus(nullptr);
        // This is set for any widget hit, even one with no control, so dragging off a plain panel
        // still counts as over the UI until release.
        pressBeganOnUi_ = hit != nullptr;
        if (over && over->acceptsPointer()) {
            pressed_ = Ref<Selectable>(over);
            over->setPressed(true);
            over->pointerDown(e);
        }
    } else if (Selectable* s = pressed_.get(); s && pointer.exists && pointer.down) {
        // Drags go to the pressed control even when the pointer has left it. The frame of the
        // press itself sends none.
        s->pointerDrag(e);
    }

    // A pointer that is simply no longer down also ends the press, though without a click. A press
    // and release within one frame passes both blocks and can click at once.
    bool ended = pointer.releasedThisFrame || !pointer.exists || !pointer.down;
    if (pressed_ && ended) {
        // Only a release over the pressed control clicks; a vanished pointer cancels.
        releasePress(pointer, pointer.releasedThisFrame && pointer.exists ? over : nullptr, pointer.releasedThisFrame);
    }
    // This is worked out before pressBeganOnUi_ is cleared, so the frame of the release still
    // belongs to the UI.
    overUi_ = pointer.exists && (hit != nullptr || pressBeganOnUi_);
    if (ended) pressBeganOnUi_ = false;
}

void UiSystem::draw(Scene& scene, UiPainter& painter) {
    // Code that ran after update() may have moved or added widgets. Unchanged canvases cost only
    // the snapshot check.
    layout(scene);
    for (auto& c : canvases_) {
        Canvas* canvas = c.canvas.get();
        if (!canvas) continue;
        painter.beginCanvas(*canvas);
        for (auto& ref : c.widgets) {
            Widget* w = ref.get();
            if (w && w->enabled()) w->draw(painter);
        }
    }
}

void UiSystem::draw(Scene& scene, RenderContext& context) {
    // The painter is bound to one context and is made again when another is passed in, or after
    // releaseRenderResources().
    if (!painter_ || &painter_->context() != &context) painter_ = std::make_unique<ScreenPainter>(context);
    Camera* camera = Camera::mainIn(scene);
    painter_->setWorldToScreen(camera ? camera->worldToScreenTransform() : Camera::worldToScreenTransform({0, 0}, 6));
    draw(scene, *painter_);
    painter_->endFrame();
}

void UiSystem::releaseRenderResources() {
    painter_.reset();
}

InputField* UiSystem::focused() const {
    return focused_.get();
}

void UiSystem::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // The new focus is in place before the old edit ends. If ending it moves the focus elsewhere,
    // the check below keeps this field from starting an edit.
    focused_ = Ref<InputField>(field);
    if (old) old->endEdit(true);
    if (field && focused_.get() == field) field->beginEdit();
}

UiRect UiSystem::textInputRect() const {
    InputField* f = focused_.get();
    Widget* w = f ? f->widget() : nullptr;
    return w ? w->canvasRect() : UiRect{};
}

void UiSystem::handleTextInput(const std::string& utf8) {
    if (InputField* f = focused_.get()) f->insertText(utf8);
}

bool UiSystem::handleKey(UiKey key) {
    InputField* f = focused_.get();
    if (!f) return false;
    switch (key) {
        case UiKey::Backspace:
            f->backspace();
            break;
        case UiKey::Enter:
            focused_.reset();
            f->endEdit(true);
            break;
        case UiKey::Escape:
            focused_.reset();
            f->endEdit(false);
            break;
    }
    // While a field has the focus the key counts as used; without one the caller gets false.
    return true;
}

}  // namespace engine
