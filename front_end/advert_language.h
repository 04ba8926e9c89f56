#pragma once

namespace game {

// Tells the local advertising service which language its tips are shown in
// ("设置_英语"); other services are left alone.
void 广告语言_同步();

}  // namespace game
