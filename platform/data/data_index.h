#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/project_config.h"

namespace engine {

// One problem found in the data, with everything needed to find it.
struct DataError {
    std::string file;       // relative to the data root
    std::string object;     // object path inside the file ("" if none)
    std::string component;  // class name ("" if none)
    std::string field;      // field name ("" if none)
    std::string message;    // what is wrong / what was expected
    std::string toString() const;
};

class DataErrors {
public:
    // The same problem found twice (a template checked alone and inside a
    // scene) is reported once.
    void add(DataError e) {
        if (seen_.insert(e.toString()).second) errors_.push_back(std::move(e));
    }
    const std::vector<DataError>& all() const { return errors_; }
    bool empty() const { return errors_.empty(); }

private:
    std::vector<DataError> errors_;
    std::set<std::string> seen_;
};

class DataIndex;

// A file of some resource kind, handed to the kind's loader.
struct ResourceFile {
    std::string name;            // the key others use to refer to it
    std::string path;            // absolute path, for reading
    std::string relativePath;    // for messages
    const nlohmann::json* json;  // parsed document for .json kinds, else null
};

// A kind of resource: where its files are and how one is loaded. Names of
// JSON resources come from their "name" field, others from the file name
// without extension. Loaders report problems into errors and return null on
// failure; they must not touch other resources (those may not be loaded yet),
// but may record names to check in `link`.
struct ResourceKind {
    std::string kind;       // "template", "scene", "picture", "spritesheet", "skeleton", "sound"...
    std::string folder;     // under the data root
    std::string extension;  // ".json", ".svg"
    std::function<std::shared_ptr<const void>(const ResourceFile&, DataIndex&, DataErrors&)> load;
    // Runs after every kind is loaded: check references to other resources.
    std::function<void(const std::string& name, const void* resource, DataIndex&, DataErrors&)> link;
};

// Every resource of the game by kind and name, loaded and validated at start.
class DataIndex {
public:
    // Kinds are registered once at start-up, before any index is loaded.
    static void registerKind(ResourceKind kind);
    static const std::vector<ResourceKind>& kinds();

    // Loads root/project.json (its layer matrix becomes the one new physics
    // worlds use) and every file of every registered kind under root.
    // Returns false (and fills errors) if anything is wrong.
    bool load(const std::string& root, DataErrors& errors);
    const std::string& root() const { return root_; }
    // Whether the game can start on the loaded data: a project file whose
    // first scene is one of the scenes. Adds an error for each thing missing.
    bool checkCanStart(DataErrors& errors) const;
    const ProjectConfig& project() const { return project_; }

    const void* find(std::string_view kind, std::string_view name) const;
    template <class T>
    const T* find(std::string_view name) const {
        return static_cast<const T*>(find(T::kResourceKind, name));
    }
    std::vector<std::string> names(std::string_view kind) const;

    // Adds a resource made in code (tests, generated assets).
    void add(std::string_view kind, std::string name, std::shared_ptr<const void> resource);

    // The index the running game uses (set by the app).
    static DataIndex* current();
    static void setCurrent(DataIndex* index);

private:
    std::string root_;
    ProjectConfig project_;
    std::map<std::string, std::map<std::string, std::shared_ptr<const void>, std::less<>>, std::less<>> resources_;
};

}  // namespace engine
