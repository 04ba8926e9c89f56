#include "game/register_classes.h"

#include "platform/core/class_info.h"

namespace game {

void registerClasses() {
    [[maybe_unused]] auto& registry = engine::ClassRegistry::instance();
}

}  // namespace game
