#pragma once

#include <memory>
#include <string>

#include "platform/ads/local_ad_service.h"
#include "platform/app/ad_overlay.h"
#include "platform/app/app_options.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_recorder.h"
#include "platform/render/window.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_system.h"

namespace engine {

class Scene;

// Everything between the player and the scene: window and drawing, input
// (live, replayed or recorded), widgets, sound and the advertising service.
// Headless runs open no window unless a screenshot is wanted (then a hidden
// one on SDL's dummy driver) and play sound through the silent back-end.
// It owns its services; the application installs them (services.h).
class Frontend {
public:
    Frontend();
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // False (with a message in error) if a replay or record file is unusable.
    bool open(const AppOptions& options, std::string& error);

    // Before the scene steps: events, pointer, widget events.
    void beginFrame(long frame, Scene& scene);
    // After it: sound clock, adverts, drawing, the screenshot of this frame.
    void endFrame(long frame, Scene& scene, float realDt);

    bool quitRequested() const { return quit_; }
    bool screenshotFailed() const { return screenshotFailed_; }
    // Completes the files the run writes (the recording); false, with a
    // message, if one could not be written whole.
    bool closeOutputs();
    bool hasWindow() const { return window_ != nullptr; }
    InputSystem& input() { return input_; }
    UiSystem& ui() { return ui_; }
    AudioSystem& audio() { return audio_; }
    LocalAdService& ads() { return ads_; }
    Window* window() const { return window_.get(); }
    // Frames drawn and presented since open, and frames where the screen would
    // have looked as it did and was left alone.
    long framesPresented() const { return presented_; }
    long framesUnchanged() const { return unchanged_; }

private:
    void pollEvents();
    // Draws the frame unless it would look like the last one drawn (or
    // force); true when it drew.
    bool draw(Scene& scene, bool force);
    // Holds the loop to the display's rate when presenting did not
    // (presentSeconds: how long the present took; negative: none).
    void pace(double presentSeconds);

    AppOptions options_;
    std::unique_ptr<Window> window_;
    InputSystem input_;
    UiSystem ui_;
    WorldRenderer world_;
    AudioSystem audio_;
    LocalAdService ads_;
    AdOverlay overlay_{ads_};
    ReplayRecorder recorder_;
    bool quit_ = false;
    bool screenshotFailed_ = false;
    uint64_t frameStartTicks_ = 0;
    bool redraw_ = true;  // the window was shown, uncovered or resized: draw whatever
    long presented_ = 0;
    long unchanged_ = 0;
};

}  // namespace engine
