#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class ClassInfo;
class Component;
class GameObject;
class Picture;
class Scene;

// One picture to draw, in world space.
struct DrawCommand {
    const Picture* picture = nullptr;
    Affine2 world;  // picture space (world units, pivot at the origin) -> world
    Color tint;
    const GameObject* object = nullptr;  // the renderer's or skeleton's object
};

// What the world looks like this frame, in drawing order, without SDL: the
// headless simulator and tests read it, the WorldRenderer draws it.
//
// Drawn: enabled SpriteRenderers and skeletons on objects that are active in
// the hierarchy and not destroyed (a skeleton a widget shows is the widget's
// to draw). Order, back to front:
//   1. sorting groups: a SortingGroup draws its object's whole subtree at its
//      sortingOrder among the items and groups around it; groups nest;
//   2. then sortingOrder (a sprite's own; a skeleton's is 0);
//   3. then object creation order, then component order on the object;
//   4. a skeleton's slots in the skeleton's draw order.
// A skeleton's tint is the colour of the MeshRenderer on the first direct
// child of its object that has one, times each slot's colour.
class DrawList {
public:
    // Hands each visible slot of a skeleton component to the visitor.
    using SlotVisitor = std::function<void(std::string_view picture, const Affine2& world, Color color)>;
    using SkeletonReader = std::function<void(const Component& skeleton, const SlotVisitor& visit)>;
    using PictureLookup = std::function<const Picture*(std::string_view name)>;

    // Reads the engine's SkeletonAnimation and looks pictures up in the current data index.
    DrawList();

    // Which component class is a skeleton and how to read its slots.
    void setSkeletonReader(const ClassInfo& skeletonClass, SkeletonReader reader);
    void setPictureLookup(PictureLookup lookup) { lookup_ = std::move(lookup); }

    void build(const Scene& scene);
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    struct KeyPart {
        int order;
        uint32_t seq;
        uint32_t sub;
    };
    struct Item {
        const Component* component;
        bool skeleton;
        uint32_t keyBegin, keyEnd;
    };
    bool before(const Item& x, const Item& y) const;
    void emit(const Item& item);

    const ClassInfo* skeletonClass_ = nullptr;
    SkeletonReader reader_;
    PictureLookup lookup_;
    std::vector<KeyPart> keys_;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<DrawCommand> commands_;
};

// The object's transform as a matrix (parent chain included).
Affine2 worldMatrix(const GameObject& object);

}  // namespace engine
