/*
 * Turns a scene into a flat list of pictures with matrices and tints, sorted back to front. build
 * gives each drawable component a sort key made of its enclosing groups plus its own part, sorts
 * the items by key, and emit turns each into commands. A sprite gives one command, while a
 * skeleton gives one per slot whose picture is found, with rim copies before them if it has an
 * outline. Commands point at scene objects and pictures without owning them.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/animation/skeleton_animation.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

// Each parent is multiplied on the left, so the object's own transform applies first and the
// root's last. A child at local x 3 under a root at the origin with scale 2 ends up at x 6.
Affine2 worldMatrix(const GameObject& object) {
    Affine2 m;
    for (const Transform* t = &object.transform(); t; t = t->parent()) m = Affine2::trs(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

DrawList::DrawList() {
    lookup_ = [](std::string_view name) -> const Picture* {
        // Asked for on each lookup, so a change of the current index takes effect without a new
        // DrawList.
        DataIndex* index = DataIndex::current();
        return index ? index->find<Picture>(name) : nullptr;
    };
    setSkeletonReader(SkeletonAnimation::staticClass(), [](const Component& c, const SlotVisitor& visit) {
        const auto& skeleton = static_cast<const SkeletonAnimation&>(c);
        if (skeleton.drawnInWorld) skeleton.forEachVisibleSlot([&visit](const SlotDraw& s) { visit(s.picture, s.world, s.color); });
    });
}

void DrawList::setSkeletonReader(const ClassInfo& skeletonClass, SkeletonReader reader) {
    // Only the address is kept, so the class info must outlive this list.
    skeletonClass_ = &skeletonClass;
    reader_ = std::move(reader);
}

// Compares keys part by part, outermost group first. A sprite of order 50 in a group of order 1
// still draws behind a loose sprite of order 2, since 1 against 2 settles it. If one key is the
// start of the other, the shorter comes first.
bool DrawList::before(const Item& x, const Item& y) const {
    uint32_t nx = x.keyEnd - x.keyBegin, ny = y.keyEnd - y.keyBegin;
    for (uint32_t i = 0; i < nx && i < ny; ++i) {
        const KeyPart& a = keys_[x.keyBegin + i];
        const KeyPart& b = keys_[y.keyBegin + i];
        if (a.order != b.order) return a.order < b.order;
        if (a.seq != b.seq) return a.seq < b.seq;
        if (a.sub != b.sub) return a.sub < b.sub;
    }
    return nx < ny;
}

void DrawList::build(const Scene& scene) {
    keys_.clear();
    items_.clear();
    commands_.clear();

    const auto& objects = scene.objects();
    std::unordered_map<const GameObject*, uint32_t> seqOf;
    seqOf.reserve(objects.size());
    for (uint32_t i = 0; i < objects.size(); ++i) seqOf.emplace(objects[i].get(), i);

    std::vector<KeyPart> groups;
    for (uint32_t seq = 0; seq < objects.size(); ++seq) {
        const GameObject& obj = *objects[seq];
        if (obj.destroyed() || !obj.activeInHierarchy()) continue;
        const auto& comps = obj.components();
        // A first pass over the components, so that objects with nothing to draw skip the walk up
        // the parents.
        bool any = false;
        for (const auto& c : comps)
            if (c->enabled() && (dynamic_cast<const SpriteRenderer*>(c.get()) || (skeletonClass_ && c->classInfo().isA(*skeletonClass_)))) any = true;
        if (!any) continue;

        // Enclosing groups, innermost first while walking up, outermost first in the key.
        groups.clear();
        for (const Transform* t = &obj.transform(); t; t = t->parent()) {
            const GameObject& o = t->gameObject();
            if (auto* g = o.getComponent<SortingGroup>(); g && g->enabled()) groups.push_back({g->sortingOrder, seqOf[&o], 0});
        }
        std::reverse(groups.begin(), groups.end());

        for (uint32_t ci = 0; ci < comps.size(); ++ci) {
            const Component* c = comps[ci].get();
            if (!c->enabled()) continue;
            int order = 0;
            bool skeleton = false;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                // emit uses the picture without a null check and relies on this.
                if (!s->picture.get()) continue;
                order = s->sortingOrder;
            } else if (skeletonClass_ && c->classInfo().isA(*skeletonClass_)) {
                skeleton = true;
            } else {
                continue;
            }
            // Items store positions in keys_ rather than pointers, because the vector may
            // reallocate as it grows.
            uint32_t begin = static_cast<uint32_t>(keys_.size());
            keys_.insert(keys_.end(), groups.begin(), groups.end());
            keys_.push_back({order, seq, ci});
            items_.push_back({c, skeleton, begin, static_cast<uint32_t>(keys_.size())});
        }
    }

    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // The sort is not stable, but seq and component index make each key distinct, so the result is
    // the same every time.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) { return before(items_[a], items_[b]); });
    for (uint32_t i : order_) emit(items_[i]);
}

void DrawList::emit(const Item& item) {
    const GameObject& obj = item.component->gameObject();
    if (!item.skeleton) {
        const auto& s = static_cast<const SpriteRenderer&>(*item.component);
        const Picture* pic = s.picture.get();
        Affine2 m = worldMatrix(obj);
        Vec2 k{s.flipX ? -1.0f : 1.0f, s.flipY ? -1.0f : 1.0f};
        if (s.size) {
            // Stretches the picture to the wanted size: own size (2, 1), wanted (3, 1) and flipX
            // give k (-1.5, 1). A picture with a zero side gets factor 0 instead of a division by
            // zero.
            Vec2 own = pic->worldSize();
            k.x *= own.x > 0 ? s.size->x / own.x : 0;
            k.y *= own.y > 0 ? s.size->y / own.y : 0;
        }
        // Multiplied on the right, so flip and stretch happen about the pivot, before the object's
        // transform.
        if (k.x != 1 || k.y != 1) m = m * Affine2::trs({0, 0}, 0, k);
        commands_.push_back({pic, m, s.color, &obj});
        return;
    }
    Color material;
    const MeshRenderer* mesh = nullptr;
    for (const Transform* child : obj.transform().children())
        if (auto* mr = child->gameObject().getComponent<MeshRenderer>()) {
            material = mr->color;
            mesh = mr;
            break;
        }
    if (!reader_) return;
    if (mesh && mesh->outlineWidth > 0) {
        // The rim: every slot once more, grown by the width on each side
        // about its picture's centre, all behind the skeleton.
        const float w = mesh->outlineWidth;
        const Color rim = mesh->outlineColor;
        reader_(*item.component, [&](std::string_view name, const Affine2& world, Color slot) {
            const Picture* pic = lookup_ ? lookup_(name) : nullptr;
            if (!pic) return;
            const Vec2 size = pic->worldSize(), centre = pic->worldMin() + size * 0.5f;
            // The lengths of the matrix columns give the slot's scale, so the rim's width is in
            // world units whatever that scale is.
            const float across = std::hypot(world.a, world.b) * size.x, up = std::hypot(world.c, world.d) * size.y;
            // Written as a negated test so that NaN is skipped along with zero.
            if (!(across > 0) || !(up > 0)) return;
            // A slot 2 units wide with w 0.1 grows by 1 + 0.2 / 2 = 1.1 to 2.2, which is 0.1 more
            // on each side.
            const Vec2 grow{1 + 2 * w / across, 1 + 2 * w / up};
            // The offset holds the centre still: centre 1 with grow 1.1 gives -0.1, and 1 * 1.1 -
            // 0.1 is 1 again.
            const Affine2 m = world * Affine2::trs({centre.x * (1 - grow.x), centre.y * (1 - grow.y)}, 0, grow);
            // The rim takes only alpha from material and slot, so it fades with the skeleton but
            // keeps its own colour.
            commands_.push_back({pic, m, {rim.r, rim.g, rim.b, rim.a * material.a * slot.a}, &obj});
        });
    }
    reader_(*item.component, [&](std::string_view name, const Affine2& world, Color slot) {
        const Picture* pic = lookup_ ? lookup_(name) : nullptr;
        if (!pic) return;
        Color tint{material.r * slot.r, material.g * slot.g, material.b * slot.b, material.a * slot.a};
        commands_.push_back({pic, world, tint, &obj});
    });
}

}  // namespace engine
