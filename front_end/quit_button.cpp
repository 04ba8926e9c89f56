/*
 * Hides the quit button where the platform closes the game, and elsewhere turns a press into an
 * SDL quit event.
 */
#include "front_end/quit_button.h"

#include <SDL.h>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace game {

void Data_UI_退出按钮::describe(engine::ClassBuilder<Data_UI_退出按钮>& c) {
    c.method("事件_退出游戏", &Data_UI_退出按钮::事件_退出游戏);
}

bool Data_UI_退出按钮::判断_可以退出() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(__IPHONEOS__)
    return false;
#else
    return true;
#endif
}

void Data_UI_退出按钮::awake() {
    if (!判断_可以退出()) gameObject().setActive(false);
}

void Data_UI_退出按钮::事件_退出游戏() {
    // Bound events can be called without the button showing, so the platform is checked again.
    if (!判断_可以退出()) return;
    // The app ends its loop on SDL's quit event, whichever way it comes.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event 退出{};
    退出.type = SDL_QUIT;
    // SDL returns a negative number on an error and 0 when an event filter drops the event; the
    // latter logs nothing.
    if (SDL_PushEvent(&退出) < 0) engine::log::warning(std::string("the quit request could not be queued: ") + SDL_GetError());
}

}  // namespace game
