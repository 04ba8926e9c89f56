#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/app_options.h"
#include "platform/data/data_index.h"
#include "platform/data/project_config.h"
#include "platform/data/settings.h"

namespace engine {

class Frontend;
class Scene;
class Services;

// Runs the game: loads and validates the data, opens the settings, owns the
// running scene and switches scenes by name at the end of a frame. frame() is
// one iteration of the main loop, so a browser's frame callback can drive it.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // Loads data and the first scene. Returns the process exit code to use if
    // the game cannot start (2 for bad data or an unknown scene), else 0.
    int start();
    // One frame. Returns false once the game should quit.
    bool frame();
    // Runs frames until quit. In the browser the page's frame callback runs
    // them instead, and this never returns.
    int run();
    // 1 once a frame has failed (a screenshot that could not be written).
    int exitCode() const { return exitCode_; }

    Scene* scene() const { return scene_.get(); }
    Frontend* frontend() const { return frontend_.get(); }
    DataIndex& data() { return data_; }
    long frameNumber() const { return frameNumber_; }
    void requestQuit() { quit_ = true; }
    // Replaces the running scene now; false (nothing changes) if unknown.
    bool switchScene(const std::string& name);

    // The data folder next to the program, else the source tree's.
    static std::string defaultDataDir();

private:
    std::string findDataDir() const;
    std::string preferenceDir() const;
    float nextFrameTime();

    AppOptions options_;
    std::unique_ptr<Frontend> frontend_;
    DataIndex data_;
    Settings settings_;
    std::unique_ptr<Services> services_;  // after what it installs, before the scene
    std::unique_ptr<Scene> scene_;
    uint32_t seed_ = 1;
    long frameNumber_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    uint64_t lastTicks_ = 0;
};

// Makes the engine's own classes and resource kinds known (data loading).
void registerEngineTypes();

}  // namespace engine
