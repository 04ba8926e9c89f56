/*
 * Adds two resource kinds whose link step builds each template or scene in a scratch scene and
 * asks its components about their data. registerTemplateChecks supplies the link functions,
 * inScratchScene swaps the current scene and index around the build, and checkTree walks the
 * finished objects and turns each TemplateProblem into a data error.
 */
#include "platform/data/template_check.h"

#include <memory>

#include "platform/core/class_info.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/template.h"

namespace engine {
namespace {

// Puts each ancestor's name in front: a "hand" under "arm" under "body" gives "body/arm/hand".
std::string pathOf(const engine::GameObject& o) {
    std::string p = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void checkTree(const engine::GameObject& o, const std::string& file, engine::DataErrors& errors) {
    for (const auto& c : o.components()) {
        // The check is an optional interface beside Component, so it is found by a cast and
        // components without it are skipped.
        const auto* check = dynamic_cast<const TemplateCheck*>(c.get());
        if (!check) continue;
        std::vector<TemplateProblem> problems;
        check->checkTemplate(problems);
        // An empty component name means the problem belongs to the component that was asked.
        for (TemplateProblem& p : problems) errors.add({file, pathOf(o), p.component.empty() ? c->classInfo().name() : std::move(p.component), std::move(p.field), std::move(p.message)});
    }
    for (const engine::Transform* child : o.transform().children()) checkTree(child->gameObject(), file, errors);
}

// Builds the data once more in a scratch scene that runs no component code,
// then asks each component. Problems the loader itself finds were reported
// by its own kind already, so they are dropped here.
template <class Build>
void inScratchScene(engine::DataIndex& index, Build&& build) {
    engine::Scene* previousScene = engine::Scene::current();
    // The index being linked need not be the current one, so it is swapped in as well; lookups
    // through DataIndex::current() then see the data under check.
    engine::DataIndex* previousIndex = engine::DataIndex::current();
    {
        engine::Scene scratch("(template checks)", 1);
        scratch.suppressAwake(true);
        engine::Scene::setCurrent(&scratch);
        engine::DataIndex::setCurrent(&index);
        build(scratch);
    }
    // Both are put back only after the scratch scene is destroyed, so its teardown still sees the
    // scene and index it was built with.
    engine::DataIndex::setCurrent(previousIndex);
    engine::Scene::setCurrent(previousScene);
}

// A resource kind over the same folder whose only work is its link step: the
// loader has no hook of its own for checks that need the built tree.
engine::ResourceKind checkKind(const char* kind, const char* folder, std::function<void(const std::string&, engine::DataIndex&, engine::DataErrors&)> link) {
    engine::ResourceKind k;
    k.kind = kind;
    k.folder = folder;
    k.extension = ".json";
    // Keeps just the file's name as the resource. The parsed data belongs to the template and
    // scene kinds, and the link step finds it there by that name.
    k.load = [](const engine::ResourceFile& f, engine::DataIndex&, engine::DataErrors&) -> std::shared_ptr<const void> { return std::make_shared<const std::string>(f.name); };
    k.link = [link = std::move(link)](const std::string& name, const void*, engine::DataIndex& index, engine::DataErrors& errors) { link(name, index, errors); };
    return k;
}

}  // namespace

void registerTemplateChecks() {
    engine::DataIndex::registerKind(checkKind("template check", "templates", [](const std::string& name, engine::DataIndex& index, engine::DataErrors& errors) {
        const engine::Template* t = index.find<engine::Template>(name);
        // Nothing was loaded under this name, so there is no tree to check.
        if (!t) return;
        inScratchScene(index, [&](engine::Scene& s) {
            engine::DataErrors ignored;
            engine::GameObject* root = nullptr;
            {
                engine::Scene::ConstructionScope scope(s);
                engine::TreeBuilder b(s, index, ignored);
                root = b.build(t->root, t->file, nullptr);
                if (root) b.resolve(root);
            }
            if (root) checkTree(*root, t->file, errors);
        });
    }));
    engine::DataIndex::registerKind(checkKind("scene check", "scenes", [](const std::string& name, engine::DataIndex& index, engine::DataErrors& errors) {
        const engine::SceneData* d = index.find<engine::SceneData>(name);
        if (!d) return;
        inScratchScene(index, [&](engine::Scene& s) {
            engine::DataErrors ignored;
            engine::buildScene(s, *d, index, ignored);
            // Only root objects start a walk, because checkTree goes down to the children itself;
            // starting at each object would report a child's problem again for every ancestor.
            for (const auto& o : s.objects())
                if (!o->transform().parent()) checkTree(*o, d->file, errors);
        });
    }));
}

}  // namespace engine
