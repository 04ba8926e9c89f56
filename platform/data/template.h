#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/load_context.h"
#include "platform/core/math.h"

namespace engine {

class ClassInfo;
class DataIndex;
class DataErrors;
class GameObject;
class Scene;
class Transform;
class Template;

// One object of a template or scene file, as parsed (fields are checked when
// the whole index is linked, by building the tree once in a scratch scene).
struct ObjectNode {
    struct ComponentNode {
        const ClassInfo* cls = nullptr;
        nlohmann::json fields;  // the component's JSON object, "class" included
    };
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float z = 0;
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
    // An instance of another template, with transform and field overrides.
    std::string templateName;
    const Template* instanceOf = nullptr;
    nlohmann::json overrides;  // {"ClassName": {"field": value}}
    bool hasName = false, hasTag = false, hasLayer = false, hasActive = false, hasPosition = false, hasRotation = false, hasScale = false;
    std::string path;  // for messages: "root/child"
};

// Parses one object description; problems go to errors with file and path.
bool parseObjectNode(const nlohmann::json& j, const std::string& file, const std::string& parentPath, ObjectNode& out, DataErrors& errors);

// A reusable object tree from data/templates, instantiated by name.
class Template {
public:
    static constexpr const char* kResourceKind = "template";
    std::string name;
    std::string file;
    ObjectNode root;
};

using TemplateRef = ResourceRef<Template>;

// Questions about what a copy built from a node would hold, answered from the
// parsed data without building it; instances are followed (their template as
// linked, else looked up in the current index).
//
// The template an instance node builds; null for a plain node or an unknown name.
const Template* instanceTemplate(const ObjectNode& node);
// Classes are named (the class or one of its bases), so a class the registry
// does not know yet can be asked for.
//
// Whether the node (and with searchChildren, any object below it) has a
// component of the class or of a class derived from it.
bool nodeHasComponent(const ObjectNode& node, std::string_view className, bool searchChildren = false);
// A numeric field of the node's component of that class: an instance's
// override, else the template's own value, else the class default. Nothing
// when there is no such component or the field is not a number.
std::optional<double> nodeNumber(const ObjectNode& node, std::string_view className, std::string_view field);

// Builds a copy of the template in a scratch scene that runs no component code
// and hands its root to read: every field as the data sets it (instances and
// overrides followed), for screens that show what a template holds. The copy
// is gone when read returns; keep no handle into it. False (and nothing read)
// without a current data index.
bool readTemplate(const Template& t, const std::function<void(const GameObject& root)>& read);

// Builds a copy of the template in the current scene at a world position and
// rotation; returns its root, awoken (fields applied, references resolved).
GameObject* instantiate(const Template& t, Vec2 position, float rotation = 0, Transform* parent = nullptr);
// By name from the current data index; null (and a diagnostic) if unknown.
GameObject* instantiate(const std::string& templateName, Vec2 position, float rotation = 0, Transform* parent = nullptr);

// Builds object trees from nodes; used for templates and scenes. Errors are
// collected, never thrown; a field that fails keeps its default.
class TreeBuilder {
public:
    TreeBuilder(Scene& scene, const DataIndex& index, DataErrors& errors)
        : scene_(scene), index_(index), errors_(errors) {}
    // Builds one node (and its children) under parent.
    GameObject* build(const ObjectNode& node, const std::string& file, Transform* parent);
    // Resolves references collected while building: "." or "" is root, else a
    // child path under root; with root null (scenes) the path starts at a root object.
    void resolve(GameObject* root);

private:
    struct Deferred {
        std::string path;
        std::function<bool(GameObject*)> assign;
        std::string expected;
        std::string file, object, component, field;
    };
    class Context;
    void applyFields(GameObject& obj, const ObjectNode::ComponentNode& cn, const nlohmann::json& fields, const std::string& file, const std::string& objectPath, std::vector<Deferred>& into);
    void applyOverrides(GameObject& root, const ObjectNode& node, const std::string& file, std::vector<Deferred>& into);
    GameObject* buildNode(const ObjectNode& node, const std::string& file, Transform* parent, std::vector<Deferred>& deferred, int depth);

    Scene& scene_;
    const DataIndex& index_;
    DataErrors& errors_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
