#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct ScreenRect;

// Reads the letterboxed view of what renderer has drawn this frame (call
// before presenting) and returns it as a 1280 x 720 RGBA surface, scaled when
// the view has another size. Null (and a diagnostic) on failure; the caller frees it.
SDL_Surface* readLogicalScreen(SDL_Renderer* renderer, const ScreenRect& viewport);

// Writes surface as a PNG; false with a diagnostic naming the path.
bool writePng(SDL_Surface* surface, const std::string& path);

}  // namespace engine
