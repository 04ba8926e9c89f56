#pragma once

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace engine {

class RenderContext;
class Scene;

// Draws a scene's world through its main camera (or the default view: centre
// 0,0, half height 6, when the scene has none). The app clears with
// clearColor(scene) first and draws the widgets after.
class WorldRenderer {
public:
    void render(const Scene& scene, RenderContext& context);
    static Color clearColor(const Scene& scene);

    // What the last render drew, and the list to configure (skeleton reader).
    DrawList& drawList() { return list_; }

private:
    DrawList list_;
};

}  // namespace engine
