/*
 * Loads the game's data files into a map of shared resources by kind and name, guided by the
 * registered kinds. load() makes two passes, every file first and the link checks after, so that a
 * resource may refer to one loaded later. Problems in single files are collected and the load goes
 * on, which lets one run report them together. The kind list and the current index are shared by
 * the whole process.
 */
#include "platform/data/data_index.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/data/json_reader.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::vector<ResourceKind>& kindList() {
    // Built on first use, so a kind can be registered from a static initialiser of any source
    // file, whatever order those run in.
    static std::vector<ResourceKind> k;
    return k;
}
DataIndex* g_current = nullptr;

}  // namespace

// Empty parts are left out: file "a.json" with field "name" gives "a.json: field 'name': " and the
// message. DataErrors compares this text to drop duplicates, so two errors that read the same
// count as one.
std::string DataError::toString() const {
    std::string s = file.empty() ? "data" : file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!component.empty()) s += ": component " + component;
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + message;
}

void DataIndex::registerKind(ResourceKind kind) {
    for (ResourceKind& k : kindList())
        if (k.kind == kind.kind) {
            // Registering a kind again replaces it in place and keeps its turn in the loading
            // order.
            k = std::move(kind);
            return;
        }
    kindList().push_back(std::move(kind));
}

const std::vector<ResourceKind>& DataIndex::kinds() {
    return kindList();
}

DataIndex* DataIndex::current() {
    return g_current;
}
void DataIndex::setCurrent(DataIndex* index) {
    g_current = index;
}

bool DataIndex::load(const std::string& root, DataErrors& errors) {
    root_ = root;
    // Compared with the count at the end, so errors the caller had already collected do not fail
    // this load.
    size_t before = errors.all().size();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.add({root, "", "", "", "the data folder does not exist"});
        return false;
    }
    project_.load(root, errors);
    // Whatever loads the game's data gets the game's layer matrix, not the
    // default in which every layer meets every other.
    LayerMatrix::project() = project_.layers;
    // Previously current index stays usable by loaders that look things up.
    DataIndex* previous = g_current;
    // Loaders and links that ask for current() get the index being filled; the previous one is put
    // back at the end.
    g_current = this;
    for (const ResourceKind& kind : kindList()) {
        fs::path dir = fs::path(root) / kind.folder;
        // A kind without a folder is not an error; the data has none of it.
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == kind.extension) files.push_back(it->path());
        std::sort(files.begin(), files.end());  // same order on every machine
        for (const fs::path& p : files) {
            std::string rel = fs::relative(p, root, ec).generic_string();
            // The name starts as the file name, "hit" for "hit.svg"; a JSON document replaces it
            // with its own "name" below.
            ResourceFile file{p.stem().string(), p.string(), rel, nullptr};
            nlohmann::json doc;
            if (kind.extension == ".json") {
                std::string error;
                if (!readJsonFile(p.string(), doc, error)) {
                    errors.add({rel, "", "", "", error});
                    continue;
                }
                if (!doc.is_object()) {
                    errors.add({rel, "", "", "", "a " + kind.kind + " file must hold a JSON object, not " + jsonTypeName(doc)});
                    continue;
                }
                if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
                    errors.add({rel, "", "", "name", "a " + kind.kind + " file needs a non-empty \"name\""});
                    continue;
                }
                file.name = doc["name"].get<std::string>();
                // doc lives only for this turn of the loop, so a loader must copy what it wants to
                // keep.
                file.json = &doc;
            }
            auto& bucket = resources_[kind.kind];
            // The first file in path order keeps the name, and later ones are reported without
            // being loaded. Names put in by add() beforehand count as taken too.
            if (bucket.count(file.name)) {
                errors.add({rel, "", "", "name", "another " + kind.kind + " is already named '" + file.name + "'"});
                continue;
            }
            std::shared_ptr<const void> res = kind.load(file, *this, errors);
            // A null result leaves the name free, so find() does not know it and a later file may
            // still claim it.
            if (res) bucket.emplace(file.name, std::move(res));
        }
    }
    for (const ResourceKind& kind : kindList()) {
        if (!kind.link) continue;
        auto it = resources_.find(kind.kind);
        if (it == resources_.end()) continue;
        for (auto& [name, res] : it->second) kind.link(name, res.get(), *this, errors);
    }
    g_current = previous;
    return errors.all().size() == before;
}

// The three project checks form a chain, so only the first that fails is reported, while the check
// for having no scenes runs on its own. The disk is asked about project.json again to tell a
// missing file from one without a firstScene.
bool DataIndex::checkCanStart(DataErrors& errors) const {
    const size_t before = errors.all().size();
    std::error_code ec;
    const std::vector<std::string> scenes = names("scene");
    if (!fs::is_regular_file(fs::path(root_) / "project.json", ec))
        errors.add({"project.json", "", "", "", "missing: the data folder needs a project file naming the first scene (is " + root_ + " the game's data folder?)"});
    else if (project_.firstScene.empty())
        errors.add({"project.json", "", "", "firstScene", "missing: the scene the game starts in"});
    else if (!find("scene", project_.firstScene))
        errors.add({"project.json", "", "", "firstScene", "no scene named '" + project_.firstScene + "' in scenes/"});
    if (scenes.empty()) errors.add({"scenes", "", "", "", "no scenes: the game has nothing to start"});
    return errors.all().size() == before;
}

// The pointer carries no type: the caller must cast it to what the kind's loader stored. It
// belongs to the index and may die when add() replaces the resource.
const void* DataIndex::find(std::string_view kind, std::string_view name) const {
    auto k = resources_.find(kind);
    if (k == resources_.end()) return nullptr;
    auto r = k->second.find(name);
    return r == k->second.end() ? nullptr : r->second.get();
}

// Names come out sorted, as the map keeps them, and an unknown kind gives an empty list.
std::vector<std::string> DataIndex::names(std::string_view kind) const {
    std::vector<std::string> out;
    auto k = resources_.find(kind);
    if (k != resources_.end())
        for (auto& [name, res] : k->second) out.push_back(name);
    return out;
}

void DataIndex::add(std::string_view kind, std::string name, std::shared_ptr<const void> resource) {
    // Replaces a resource of the same name without an error, unlike load().
    resources_[std::string(kind)][std::move(name)] = std::move(resource);
}

}  // namespace engine
