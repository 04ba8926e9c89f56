#pragma once

#include "platform/core/trace.h"

#include <functional>

namespace engine {

// The occasions on which the game asks for an advert; it relies on nothing
// these calls do.
enum class AdOccasion { Pause,
                        GameStart,
                        EndOfBattle,
                        PlayTimeBreak };

const char* adOccasionName(AdOccasion occasion);

// The advertising service the game talks to. All calls, and the completion
// action of a rewarded showing, happen on the main thread.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void show(AdOccasion occasion) = 0;
    void showPause() { request(AdOccasion::Pause); }
    void showGameStart() { request(AdOccasion::GameStart); }
    void showEndOfBattle() { request(AdOccasion::EndOfBattle); }
    void showPlayTimeBreak() { request(AdOccasion::PlayTimeBreak); }
    // show(), reported to the trace sink first (the simulator lists adverts asked for).
    void request(AdOccasion occasion) {
        if (TraceSink* t = Trace::sink()) t->onAdvert(adOccasionName(occasion));
        show(occasion);
    }

    // A rewarded showing: onComplete runs once if and when it completes (from
    // inside update, never from within this call); never if it is abandoned.
    virtual void showRewarded(std::function<void()> onComplete) = 0;

    // Once per frame with the real (unscaled) frame time: the game may be
    // paused with time scale 0 while an advert counts down.
    virtual void update(float realDt) { (void)realDt; }

    // The service of the running game; a local one when none is installed.
    static AdService& current();
    static void setCurrent(AdService* service);
};

}  // namespace engine
