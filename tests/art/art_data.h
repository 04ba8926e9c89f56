#pragma once

// Registers the engine's classes and resource kinds as the game does at
// start-up, so the art is loaded with the same checks as in play.

#include "platform/animation/register.h"
#include "platform/app/application.h"
#include "platform/audio/register.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

namespace art {

// The engine's classes and resource kinds (the gameplay classes are
// game::registerClasses()).
inline void registerEngineSide() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineTypes();
    engine::registerRenderResourceKinds();
    engine::registerRenderClasses();
    engine::registerAnimationResourceKinds();
    engine::registerAnimationClasses();
    engine::registerAudioResourceKinds();
    engine::registerAudioClasses();
    engine::registerUiClasses();
}

}  // namespace art
