/*
 * Registers sortingOrder by name, linking the data field to the member.
 */
#include "platform/render/sorting_group.h"

#include "platform/core/field_codec.h"

namespace engine {

void SortingGroup::describe(ClassBuilder<SortingGroup>& c) {
    c.field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine
