#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace engine {

class RenderContext;
class Scene;

// Draws a scene's world through its main camera (or the default view: centre
// 0,0, half height 6, when the scene has none). The app clears with
// clearColor(scene) first and draws the widgets after.
//
// With the software rasteriser the world's still layer is drawn once: the
// longest run of pictures at the start of the draw order that was the same
// (picture, place, tint) two frames running, which on a battle's board is the
// backdrop and the lawn, is kept as the context's layer and put back in later
// frames while that run stays the same. Whatever the scene's data puts at the
// back of its draw order is served the same way; nothing marks it.
class WorldRenderer {
public:
    void render(const Scene& scene, RenderContext& context);
    static Color clearColor(const Scene& scene);

    // What the last render drew, and the list to configure (skeleton reader).
    DrawList& drawList() { return list_; }
    // Pictures at the start of the draw order served from the kept layer in
    // the last render (0: all were drawn).
    size_t stillPictures() const { return restored_; }

    // A picture joins the kept layer once it stood still this many frames
    // running: a unit that pauses (a zombie biting) would otherwise join it
    // and retire it, with the whole board, the moment it moves on.
    static constexpr int kSettledFrames = 30;

private:
    struct Drawn {
        const Picture* picture;
        Affine2 toScreen;
        Color tint;
        bool operator==(const Drawn& o) const;
    };
    DrawList list_;
    std::vector<Drawn> frame_, last_, kept_;
    std::vector<int> ages_;  // frames each picture of the still run stood where it is
    size_t restored_ = 0;
};

}  // namespace engine
