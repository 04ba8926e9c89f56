#pragma once

#include "platform/core/math.h"

namespace game {

// The tint's view of a mesh renderer's material colour. Stand-in until the
// renderer and the skeleton runtime exist: their mesh renderer implements it
// (or this header becomes an alias of theirs); until then nothing in the game
// does, and the tint is a no-op.
class MaterialColorTarget {
public:
    virtual ~MaterialColorTarget() = default;
    virtual void setMaterialColor(engine::Color color) = 0;
};

}  // namespace game
