#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/skeleton_data.h"

namespace engine {

class DataErrors;
class DataIndex;

// Reads one skeleton document. Every problem is reported with the file and the
// bone, slot, animation, timeline or key at fault; null when there is any.
std::shared_ptr<SkeletonData> parseSkeleton(const nlohmann::json& doc, const std::string& file, DataErrors& errors);

// Checks that every display names a picture in the index. Skipped when no
// picture kind is registered (headless tools without the renderer).
void linkSkeleton(const SkeletonData& skeleton, const DataIndex& index, DataErrors& errors);
// The check itself, whatever kinds are registered.
void checkSkeletonPictures(const SkeletonData& skeleton, const DataIndex& index, DataErrors& errors);

}  // namespace engine
