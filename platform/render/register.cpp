/*
 * Tells the data index how to load pictures and sprite sheets, and the class registry which render
 * components exist. Each resource kind names its folder and extension and supplies a load function
 * that reports problems through errors; sprite sheets add a link step that gets the index to
 * complete them.
 */
#include "platform/render/register.h"

#include <fstream>
#include <sstream>

#include "platform/core/class_info.h"
#include "platform/data/data_index.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheet.h"

namespace engine {

void registerRenderResourceKinds() {
    ResourceKind picture;
    picture.kind = Picture::kResourceKind;
    picture.folder = "pictures";
    picture.extension = ".svg";
    picture.load = [](const ResourceFile& f, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> {
        // Binary mode keeps the bytes as they are in the file, with no newline translation.
        std::ifstream in(f.path, std::ios::binary);
        if (!in) {
            errors.add({f.relativePath, "", "", "", "cannot be read"});
            return nullptr;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto pic = Picture::fromSvg(f.name, f.relativePath, ss.str(), error);
        // fromSvg does not know errors, so its message is passed on here; the null pic returned
        // next marks the failure.
        if (!pic) errors.add({f.relativePath, "", "", "", error});
        return pic;
    };
    DataIndex::registerKind(std::move(picture));

    ResourceKind sheet;
    sheet.kind = SpriteSheet::kResourceKind;
    sheet.folder = "spritesheets";
    sheet.extension = ".json";
    sheet.load = [](const ResourceFile& f, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> {
        // Works from the JSON in f.json, which must be set by then; the file is not opened here.
        return SpriteSheet::fromJson(*f.json, f.relativePath, errors);
    };
    // The index hands resources out as const; linking is the one step that
    // completes a sheet (its picture pointers), before anyone reads it.
    sheet.link = [](const std::string&, const void* res, DataIndex& index, DataErrors& errors) {
        const_cast<SpriteSheet*>(static_cast<const SpriteSheet*>(res))->link(index, errors);
    };
    DataIndex::registerKind(std::move(sheet));
}

void registerRenderClasses() {
    auto& classes = ClassRegistry::instance();
    classes.add<SpriteRenderer>();
    classes.add<SortingGroup>();
    classes.add<MeshRenderer>();
    classes.add<Camera>();
}

}  // namespace engine
