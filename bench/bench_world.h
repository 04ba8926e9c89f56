#pragma once

// The game's data and the services a battle reaches, set up once per
// benchmark program (loading the data is not what the benchmarks measure).

#include <cstdio>
#include <cstdlib>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/app/services.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"

namespace bench {

struct World {
    engine::DataIndex index;
    engine::Settings settings;
    engine::AudioSystem audio;
    engine::Services services{{.data = &index, .settings = &settings, .audio = &audio}};
    World() {
        engine::registerEngineTypes();
        game::registerClasses();
        engine::log::setQuiet(true);
        engine::DataErrors errors;
        if (!index.load(GREENHOLD_DATA_DIR, errors)) {
            // Every benchmark needs the battle's data; without it they would
            // run on scenes that are not there.
            std::fprintf(stderr, "the game's data in '%s' does not load (run from the source tree or set GREENHOLD_DATA_DIR):\n", GREENHOLD_DATA_DIR);
            for (const auto& e : errors.all()) std::fprintf(stderr, "  %s\n", e.toString().c_str());
            std::exit(1);
        }
        audio.open({true});
    }
};

inline World& world() {
    static World w;
    return w;
}

}  // namespace bench
