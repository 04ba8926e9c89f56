/*
 * Builds a small scene that steps through a skeleton's animations and logs their events as text.
 * start() subscribes to the events and calls next(), which picks a clip, plays it and resets the
 * clock and the log; update() calls next() again once the clip's time is up. Until a clip has been
 * chosen current_ is -1, and update() and refresh() do nothing.
 */
#include "platform/app/skeleton_viewer.h"

#include <cstdio>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace engine {
namespace {
constexpr size_t kEventLines = 10;
}

void SkeletonViewer::start() {
    SkeletonAnimation* s = skeleton.get();
    if (!s) return;
    // The listener captures this, so it may fire only while the viewer exists.
    s->addEventListener([this](const std::string& event, const std::string& animation) {
        char line[160];
        // snprintf cuts an overlong line to fit the buffer, so long names are shortened rather
        // than written past its end.
        std::snprintf(line, sizeof line, "%6.2f s  %s  (%s)", static_cast<double>(scene().time().time - startedAt_), event.c_str(), animation.c_str());
        events_.push_back(line);
        while (events_.size() > kEventLines) events_.pop_front();
        refresh();
    });
    next();
}

void SkeletonViewer::update() {
    SkeletonAnimation* s = skeleton.get();
    if (!s || !s->data() || current_ < 0) return;
    const AnimationData& a = s->data()->animations[static_cast<size_t>(current_)];
    double shown = scene().time().time - startedAt_;
    // A playTimes of 0 or less counts as one pass. With the default minimum of 2 s, a 0.5 s clip
    // played 3 times lasts 1.5 s and is replaced after 2.3 s; a looping 4 s clip is replaced after
    // 4.3 s.
    double length = a.duration * (a.playTimes > 0 ? a.playTimes : 1);
    if (shown >= std::max<double>(length, minimumSeconds) + 0.3) next();
}

void SkeletonViewer::next() {
    SkeletonAnimation* s = skeleton.get();
    if (!s || !s->data() || s->data()->animations.empty()) return;
    // The initial -1 makes the first step land on 0; with 3 animations, 2 wraps back to 0.
    current_ = (current_ + 1) % static_cast<int>(s->data()->animations.size());
    const AnimationData& a = s->data()->animations[static_cast<size_t>(current_)];
    s->play(0, a.name);
    startedAt_ = scene().time().time;
    events_.clear();
    refresh();
}

void SkeletonViewer::refresh() {
    Text* t = label.get();
    SkeletonAnimation* s = skeleton.get();
    if (!t || !s || !s->data() || current_ < 0) return;
    const SkeletonData& d = *s->data();
    const AnimationData& a = d.animations[static_cast<size_t>(current_)];
    char head[200];
    // The position is shown from 1, so current_ 0 of 3 prints 1/3. The temporary string behind
    // c_str() lives until the end of this statement, long enough for the call.
    std::snprintf(head, sizeof head, "%s — %s  (%d/%zu, %.2f s, %s)\n", d.name.c_str(), a.name.c_str(), current_ + 1, d.animations.size(), static_cast<double>(a.duration),
                  a.loops() ? "loops" : (std::to_string(a.playTimes) + "x").c_str());
    std::string text = head;
    for (const std::string& e : events_) text += e + "\n";
    t->text = text;
}

std::unique_ptr<Scene> SkeletonViewer::makeScene(const DataIndex& index, const std::string& skeletonName, uint32_t seed) {
    const SkeletonData* data = index.find<SkeletonData>(skeletonName);
    // Checked before anything is built, so an unknown name leaves the current scene as it was.
    if (!data) {
        log::error("no skeleton named '" + skeletonName + "'");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>("(skeleton viewer)", seed);
    // Returning the unique_ptr does not move the Scene itself, so this pointer stays valid for as
    // long as the caller keeps the scene.
    Scene::setCurrent(scene.get());
    Scene::ConstructionScope scope(*scene);
    scene->createObject("camera")->addComponent<Camera>();
    GameObject* figure = scene->createObject("skeleton");
    figure->transform().setPosition({2, -3});
    figure->transform().setLocalScale({2, 2});
    auto* anim = figure->addComponent<SkeletonAnimation>();
    anim->setSkeleton(data);

    GameObject* canvas = scene->createObject("canvas");
    canvas->addComponent<Canvas>();
    GameObject* labelObject = scene->createObject("label", &canvas->transform());
    auto* text = labelObject->addComponent<Text>();
    text->fontSize = 20;
    text->color = {0.1f, 0.1f, 0.1f, 1};
    auto* rect = labelObject->addComponent<Widget>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {24, 24};
    rect->size = {700, 600};

    auto* viewer = scene->createObject("viewer")->addComponent<SkeletonViewer>();
    // start() gives up on an empty skeleton reference, so this must be set before it runs.
    viewer->skeleton = Ref<SkeletonAnimation>(anim);
    viewer->label = Ref<Text>(text);
    return scene;
}

}  // namespace engine
