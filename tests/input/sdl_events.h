/*
 * Builds single SDL_Event values for tests to pass to InputSystem::handleEvent. Each function
 * starts from a zeroed event and fills in just the fields its kind needs.
 */
#pragma once

#include <SDL.h>

#include <cstring>

// Hand-made SDL events, as the app would poll them.
namespace test {

inline SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Positions are whole window pixels. Pass SDL_TOUCH_MOUSEID as which for a mouse event that SDL
// derived from a touch.
inline SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches. The touch device is
// fixed, so id alone tells fingers apart.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

inline SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

inline SDL_Event textInput(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies one byte less than the array holds, so the zeroed last byte still ends the text.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

}  // namespace test
