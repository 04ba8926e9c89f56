#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/template.h"

namespace engine {

class DataIndex;
class DataErrors;
class Scene;

// A scene file from data/scenes: its root objects, built in order.
class SceneData {
public:
    static constexpr const char* kResourceKind = "scene";
    std::string name;
    std::string file;
    std::vector<ObjectNode> objects;
};

// Builds the named scene from the index into a new Scene, which becomes the
// current one. Null (with a diagnostic) if there is no such scene.
std::unique_ptr<Scene> loadScene(const DataIndex& index, const std::string& name, uint32_t seed);
// Builds scene data into an existing (empty) scene; errors are collected.
void buildScene(Scene& scene, const SceneData& data, const DataIndex& index, DataErrors& errors);

// The "template" and "scene" resource kinds.
void registerDataResourceKinds();

}  // namespace engine
