/*
 * Teaches the data index to handle skeleton files: load turns one JSON file into a SkeletonData,
 * or null when it has errors, and link checks the result against the index. It also enters
 * SkeletonAnimation in the class registry.
 */
#include "platform/animation/register.h"

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "platform/data/data_index.h"

namespace engine {

void registerAnimationResourceKinds() {
    ResourceKind kind;
    kind.kind = SkeletonData::kResourceKind;
    kind.folder = "skeletons";
    kind.extension = ".json";
    // The shared_ptr<const void> keeps SkeletonData's deleter, so the object is still destroyed as
    // a SkeletonData.
    kind.load = [](const ResourceFile& file, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> { return parseSkeleton(*file.json, file.relativePath, errors); };
    kind.link = [](const std::string&, const void* resource, DataIndex& index, DataErrors& errors) { linkSkeleton(*static_cast<const SkeletonData*>(resource), index, errors); };
    DataIndex::registerKind(std::move(kind));
}

void registerAnimationClasses() {
    ClassRegistry::instance().add<SkeletonAnimation>();
}

}  // namespace engine
