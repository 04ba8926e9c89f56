#pragma once

namespace engine {

// Makes the widget classes known to data loading (called once at start-up).
void registerUiClasses();

}  // namespace engine
