#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class DataIndex;
class Scene;
class SkeletonAnimation;
class Text;

// Plays each animation of a skeleton in turn and lists on screen what it is
// playing and every frame event as it fires, so art can be checked while it
// is made (greenhold --view-skeleton NAME).
class SkeletonViewer : public Component {
    ENGINE_COMPONENT(SkeletonViewer, Component)
public:
    Ref<SkeletonAnimation> skeleton;
    Ref<Text> label;
    float minimumSeconds = 2;  // a short or looping clip stays on this long

    void start() override;
    void update() override;

    // A scene with a camera, the skeleton and the viewer; null if unknown.
    static std::unique_ptr<Scene> makeScene(const DataIndex& index, const std::string& skeletonName, uint32_t seed);

private:
    void next();
    void refresh();
    int current_ = -1;
    double startedAt_ = 0;
    std::deque<std::string> events_;
};

}  // namespace engine
