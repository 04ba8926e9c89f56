#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_painter.h"
#include "platform/ui/selectable.h"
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
    UiXform xf = parentXform * UiXform::scaleAbout(pivot, s);
    if (w) {
        w->setLayout(xf.apply(local), xf.scale, &canvas);
        out.push_back(Ref<Widget>(w));
    }
    for (Transform* child : obj.transform().children()) {
        GameObject& c = child->gameObject();
        // A canvas inside a canvas is a root of its own.
        if (c.destroyed() || !c.activeSelf() || c.getComponent<Canvas>()) continue;
        visit(c, local, xf, canvas, out);
    }
}
// Controls are hit at least kMinTouchTarget wide and tall, about their centre.
UiRect hitRect(const Widget& w) {
    UiRect r = w.canvasRect();
    Selectable* s = w.gameObject().getComponent<Selectable>();
    if (!s || !s->acceptsPointer()) return r;
    Vec2 c = r.center();
    float hw = std::max(r.w, UiSystem::kMinTouchTarget) * 0.5f, hh = std::max(r.h, UiSystem::kMinTouchTarget) * 0.5f;
    return {c.x - hw, c.y - hh, hw * 2, hh * 2};
}
}  // namespace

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
        visit(c, rect, UiXform{}, canvas, out.widgets);
    }
}

void UiSystem::layout(Scene& scene) {
    std::vector<Canvas*> all = Canvas::inScene(scene);
    // World canvases first: they are drawn over the world, under the screen.
    std::stable_partition(all.begin(), all.end(), [](const Canvas* c) { return c->isWorld(); });
    canvases_.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) layoutCanvas(*all[i], canvases_[i]);
}

Widget* UiSystem::hitTest(Vec2 p) const {
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        Canvas* canvas = c->canvas.get();
        if (!canvas || canvas->isWorld()) continue;
        for (auto it = c->widgets.rbegin(); it != c->widgets.rend(); ++it) {
            Widget* w = it->get();
            if (!w || !w->enabled() || !w->raycastTarget || !w->gameObject().activeInHierarchy()) continue;
            if (hitRect(*w).contains(p)) return w;
        }
    }
    return nullptr;
}

Selectable* UiSystem::controlFor(const Widget& hit) {
    for (GameObject* o = &hit.gameObject(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (Selectable* s = o->getComponent<Selectable>(); s && s->enabled()) return s;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::releasePress(const Pointer& pointer, Selectable* over, bool click) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (!s) return;
    UiPointerEvent e{pointer.position, this};
    s->setPressed(false);
    s->pointerUp(e);
    if (click && over == s && s->acceptsPointer() && s->gameObject().activeInHierarchy()) s->click(e);
}

void UiSystem::update(Scene& scene, const Pointer& pointer) {
    layout(scene);

    // A field that went away takes its edit with it; a hidden one keeps what was typed.
    if (InputField* f = focused_.get(); f && !f->gameObject().activeInHierarchy()) {
        focused_.reset();
        f->endEdit(true);
    }

    Widget* hit = pointer.exists ? hitTest(pointer.position) : nullptr;
    Selectable* over = hit ? controlFor(*hit) : nullptr;
    UiPointerEvent e{pointer.position, this};

    if (pointer.exists && pointer.pressedThisFrame) {
        if (pressed_) releasePress(pointer, nullptr, false);
        if (InputField* f = focused_.get(); f && over != f) focus(nullptr);
        pressBeganOnUi_ = hit != nullptr;
        if (over && over->acceptsPointer()) {
            pressed_ = Ref<Selectable>(over);
            over->setPressed(true);
            over->pointerDown(e);
        }
    } else if (Selectable* s = pressed_.get(); s && pointer.exists && pointer.down) {
        s->pointerDrag(e);
    }

    bool ended = pointer.releasedThisFrame || !pointer.exists || !pointer.down;
    if (pressed_ && ended) {
        // Only a release over the pressed control clicks; a vanished pointer cancels.
        releasePress(pointer, pointer.releasedThisFrame && pointer.exists ? over : nullptr, pointer.releasedThisFrame);
    }
    overUi_ = pointer.exists && (hit != nullptr || pressBeganOnUi_);
    if (ended) pressBeganOnUi_ = false;
}

void UiSystem::draw(Scene& scene, UiPainter& painter) {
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
    return true;
}

}  // namespace engine
