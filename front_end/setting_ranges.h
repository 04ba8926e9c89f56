#pragma once

namespace game {
// What the game accepts in the settings file, so a damaged entry is repaired
// on load instead of reaching the rules.
void registerSettingRanges();
}  // namespace game
