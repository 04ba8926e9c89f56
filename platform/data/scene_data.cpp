/*
 * Registers how template and scene files are loaded and linked, and builds live scenes from them.
 * Loading only parses JSON into node trees; linking then builds each tree in a throwaway scene, so
 * mistakes surface before anyone asks for the scene. Scene linking and loadScene share buildScene,
 * so the check follows the same steps as the real build. Both paths work through the current-scene
 * pointer, which the check puts back and loadScene leaves on the new scene.
 */
#include "platform/data/scene_data.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"
#include "platform/data/data_index.h"

namespace engine {
namespace {

// Builds a tree once in a scratch scene, without awaking anything, so every
// field is type-checked and every reference resolved at load time.
void dryRun(const std::function<void(Scene&, DataErrors&)>& build, const DataIndex& index, DataErrors& errors) {
    Scene* previous = Scene::current();
    {
        // The inner block ends this scene's life before the previous one is made current again.
        Scene scratch("(validation)", 1);
        scratch.suppressAwake(true);
        Scene::setCurrent(&scratch);
        DataIndex* prevIndex = DataIndex::current();
        // setCurrent takes a non-const pointer, hence the cast.
        DataIndex::setCurrent(const_cast<DataIndex*>(&index));
        build(scratch, errors);
        DataIndex::setCurrent(prevIndex);
    }
    Scene::setCurrent(previous);
}

}  // namespace

// Works in two passes: every root is built before any reference is resolved, so the first object
// in the file can refer to the last. The scope is declared first and therefore stays open through
// both passes.
void buildScene(Scene& scene, const SceneData& data, const DataIndex& index, DataErrors& errors) {
    Scene::ConstructionScope scope(scene);
    TreeBuilder builder(scene, index, errors);
    for (const ObjectNode& node : data.objects) builder.build(node, data.file, nullptr);
    builder.resolve(nullptr);
}

std::unique_ptr<Scene> loadScene(const DataIndex& index, const std::string& name, uint32_t seed) {
    const SceneData* data = index.find<SceneData>(name);
    if (!data) {
        log::error("no scene named '" + name + "'");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name, seed);
    // Made current before building, so code run by the build finds this scene. The pointer does
    // not own it; the caller does, through the returned unique_ptr.
    Scene::setCurrent(scene.get());
    DataErrors errors;
    buildScene(*scene, *data, index, errors);
    // Errors are logged but do not stop the load: the caller still gets the scene, with whatever
    // could be built.
    for (const DataError& e : errors.all()) log::error(e.toString());
    if (TraceSink* t = Trace::sink()) t->onSceneLoaded(name);
    return scene;
}

void registerDataResourceKinds() {
    ResourceKind templates;
    templates.kind = Template::kResourceKind;
    templates.folder = "templates";
    templates.extension = ".json";
    templates.load = [](const ResourceFile& f, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> {
        auto t = std::make_shared<Template>();
        t->name = f.name;
        t->file = f.relativePath;
        // Kept even with structural errors, so linking still reports its field errors.
        parseObjectNode(*f.json, f.relativePath, "", t->root, errors);
        return t;
    };
    templates.link = [](const std::string&, const void* res, DataIndex& index, DataErrors& errors) {
        const Template& t = *static_cast<const Template*>(res);
        dryRun(
            [&](Scene& s, DataErrors& e) {
                Scene::ConstructionScope scope(s);
                TreeBuilder b(s, index, e);
                GameObject* root = b.build(t.root, t.file, nullptr);
                // A null root must not reach resolve, because null is what buildScene passes to
                // resolve a whole scene.
                if (root) b.resolve(root);
            },
            index, errors);
    };
    DataIndex::registerKind(std::move(templates));

    ResourceKind scenes;
    scenes.kind = SceneData::kResourceKind;
    scenes.folder = "scenes";
    scenes.extension = ".json";
    scenes.load = [](const ResourceFile& f, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> {
        auto s = std::make_shared<SceneData>();
        // The scene is known by the resource's name; a "name" key in the document is accepted
        // below but not read.
        s->name = f.name;
        s->file = f.relativePath;
        const nlohmann::json& doc = *f.json;
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "name" && it.key() != "objects") errors.add({f.relativePath, "", "", it.key(), "unknown key (a scene has \"name\" and \"objects\")"});
        auto objs = doc.find("objects");
        if (objs == doc.end() || !objs->is_array()) {
            errors.add({f.relativePath, "", "", "objects", "expected a list of objects"});
            // Without a list there is nothing to build, so no resource is returned, unlike a
            // template, which is handed back even with errors.
            return nullptr;
        }
        for (const auto& o : *objs) {
            ObjectNode node;
            parseObjectNode(o, f.relativePath, "", node, errors);
            s->objects.push_back(std::move(node));
        }
        return s;
    };
    scenes.link = [](const std::string&, const void* res, DataIndex& index, DataErrors& errors) {
        const SceneData& data = *static_cast<const SceneData*>(res);
        dryRun([&](Scene& s, DataErrors& e) { buildScene(s, data, index, e); }, index, errors);
    };
    DataIndex::registerKind(std::move(scenes));
}

}  // namespace engine
