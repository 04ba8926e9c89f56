#pragma once

namespace game {
// Makes every gameplay component known to the data loader by class name.
void registerClasses();
}  // namespace game
