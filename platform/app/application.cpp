/*
 * Starts the game, runs its frame loop and switches scenes. start must succeed before run: it
 * registers the types, loads and checks the data, opens settings and the frontend, and loads the
 * first scene. Each frame then passes through the frontend, the scene step and the frontend again,
 * and a scene change asked for during it happens at its end. Failures in start come back as exit
 * code 2, while failures to write output during the run end in 1.
 */
#include "platform/app/application.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "platform/animation/register.h"
#include "platform/app/browser_main_loop.h"
#include "platform/app/frontend.h"
#include "platform/app/services.h"
#include "platform/app/skeleton_viewer.h"
#include "platform/app/test_components.h"
#include "platform/audio/register.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/scene_data.h"
#include "platform/physics/box_volume.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

#ifndef GREENHOLD_DATA_DIR
#define GREENHOLD_DATA_DIR "data"
#endif

namespace engine {
namespace fs = std::filesystem;

void registerEngineTypes() {
    // Makes repeated calls harmless, so several applications in one process register the types
    // once.
    static bool done = false;
    if (done) return;
    done = true;
    auto& classes = ClassRegistry::instance();
    classes.add<BoxVolume>();
    classes.add<Drifter>();
    classes.add<ContactTally>();
    registerDataResourceKinds();
    registerAnimationResourceKinds();
    registerAnimationClasses();
    registerRenderResourceKinds();
    registerRenderClasses();
    registerAudioResourceKinds();
    registerAudioClasses();
    registerUiClasses();
}

Application::Application(AppOptions options)
    : options_(std::move(options)) {}

Application::~Application() {
    // Order matters: the services hold pointers into the frontend and the settings, so they go
    // before the frontend. The log closes last so the steps before it can still write to it.
    scene_.reset();
    services_.reset();
    frontend_.reset();
    settings_.flush();
    log::closeFile();
}

std::string Application::findDataDir() const {
    return options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
}

std::string Application::defaultDataDir() {
    std::error_code ec;
    // Installed next to the program first, then the source tree it was built from.
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "data";
        SDL_free(base);
        // Looks for the scenes folder inside, so an unrelated "data" folder is passed over. With
        // the error code overload a filesystem error counts as not found instead of throwing.
        if (fs::is_directory(p / "scenes", ec)) return p.string();
    }
    return GREENHOLD_DATA_DIR;
}

std::string Application::preferenceDir() const {
    // The string belongs to SDL and must be released with SDL_free. An empty result makes start go
    // without a log file, and without a settings file unless one was named.
    if (char* pref = SDL_GetPrefPath("Greenhold", "Greenhold")) {
        std::string p = pref;
        SDL_free(pref);
        return p;
    }
    return "";
}

int Application::start() {
    registerEngineTypes();
    std::string pref = preferenceDir();
    // SDL's preference path ends in a separator, so the file name can be appended directly. A data
    // check opens no log file.
    if (!pref.empty() && !options_.checkData) log::openFile(pref + "greenhold.log");

    std::string root = findDataDir();
    DataErrors errors;
    // Loading gathers problems in errors instead of stopping at the first, so a data check can
    // print the whole list.
    data_.load(root, errors);
    data_.checkCanStart(errors);
    if (options_.checkData) {
        for (const DataError& e : errors.all()) std::cerr << e.toString() << '\n';
        if (!errors.empty()) {
            std::cerr << errors.all().size() << " error(s) in " << root << '\n';
            return 2;
        }
        std::cout << "data ok: " << root << '\n';
        // Makes a following run() end at once: frame() sees quit_, and no frontend or scene was
        // created.
        quit_ = true;
        return 0;
    }
    if (!errors.empty()) {
        for (const DataError& e : errors.all()) log::error(e.toString());
        log::error("the game does not start on broken data (" + std::to_string(errors.all().size()) + " error(s)); see greenhold --check-data");
        return 2;
    }

    // A file named on the command line wins over the preference directory; with neither, no
    // settings file is opened.
    std::string settingsPath = options_.settingsFile.empty() ? (pref.empty() ? "" : pref + "settings.json") : options_.settingsFile;
    if (!settingsPath.empty()) settings_.open(settingsPath);

    // A given seed makes runs repeatable; otherwise the low 32 bits of the clock are used.
    seed_ = options_.seed ? *options_.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    frontend_ = std::make_unique<Frontend>();
    std::string error;
    if (!frontend_->open(options_, error)) {
        std::cerr << "greenhold: " << error << '\n';
        return 2;
    }
    // These are borrowed pointers, so the frontend must already exist here and stay alive as long
    // as the services.
    services_ = std::make_unique<Services>(Services::Set{&data_, &settings_, &frontend_->audio(), &frontend_->ads(), &frontend_->input(), &frontend_->ui(), nullptr});
    if (!options_.viewSkeleton.empty()) {
        scene_ = SkeletonViewer::makeScene(data_, options_.viewSkeleton, seed_);
        if (!scene_) return 2;  // the viewer said why
        return 0;
    }
    std::string first = options_.scene.empty() ? data_.project().firstScene : options_.scene;
    // Checked before switchScene so that the message can list the names that would work.
    if (first.empty() || !data_.find(SceneData::kResourceKind, first)) {
        std::cerr << "greenhold: no scene named '" << first << "'; scenes are:";
        for (const std::string& n : data_.names(SceneData::kResourceKind)) std::cerr << ' ' << n;
        std::cerr << '\n';
        return 2;
    }
    if (!switchScene(first)) return 2;
    // Zero marks that no frame has been timed yet.
    lastTicks_ = 0;
    return 0;
}

// The name is looked up before anything is torn down, so an unknown scene leaves the current one
// running. If loading itself fails, scene_ is null and the next frame() ends the loop.
bool Application::switchScene(const std::string& name) {
    if (!data_.find(SceneData::kResourceKind, name)) {
        log::error("cannot switch to scene '" + name + "': there is no such scene");
        return false;
    }
    // The old scene goes first: its objects' onDestroy runs while it is current.
    if (scene_) {
        Scene::setCurrent(scene_.get());
        scene_.reset();
    }
    scene_ = loadScene(data_, name, seed_);
    return scene_ != nullptr;
}

float Application::nextFrameTime() {
    if (options_.fixedDt || options_.headless) return 1.0f / 60;
    auto now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    // The first frame has nothing to measure from and counts as 1/60 s. Later ones convert
    // microseconds to seconds: 20000 gives 0.02.
    float dt = lastTicks_ == 0 ? 1.0f / 60 : static_cast<float>(now - lastTicks_) / 1e6f;
    lastTicks_ = now;
    return dt;
}

bool Application::frame() {
    if (quit_ || !scene_) return false;
    Scene::setCurrent(scene_.get());
    // Frames count from 1: replays and --at-frame use the same numbers.
    ++frameNumber_;
    float dt = nextFrameTime();
    frontend_->beginFrame(frameNumber_, *scene_);
    // Quitting only sets a flag, so the current frame is still stepped and finished.
    if (frontend_->quitRequested()) quit_ = true;
    scene_->step(dt);
    frontend_->endFrame(frameNumber_, *scene_, dt);
    if (frontend_->screenshotFailed()) {
        log::error("the screenshot could not be written");
        exitCode_ = 1;
        quit_ = true;
    }
    if (auto next = scene_->pendingLoad()) {
        std::string name = *next;
        // Cleared before the switch, which destroys the scene holding the request. If the switch
        // is refused, the same request does not come back every frame.
        scene_->clearPendingLoad();
        switchScene(name);
    }
    if (settings_.dirty()) settings_.flush();
    if (options_.frames > 0 && frameNumber_ >= options_.frames) quit_ = true;
    // A headless screenshot run ends with its picture.
    if (options_.headless && options_.frames == 0 && !options_.screenshotFile.empty() && frameNumber_ >= options_.screenshotFrame) quit_ = true;
    return !quit_;
}

int Application::run() {
#ifdef __EMSCRIPTEN__
    runBrowserMainLoop(*this);
#endif
    while (frame()) {
    }
    // Outputs are closed after the last frame, and a failure there still turns the exit code to 1.
    // After a data check there is no frontend to close.
    if (frontend_ && !frontend_->closeOutputs()) exitCode_ = 1;
    return exitCode_;
}

}  // namespace engine
