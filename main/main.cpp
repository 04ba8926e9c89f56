/*
 * Starts either the simulator or the game, depending on whether the first argument is exactly
 * "sim".
 */
#include <cstring>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
    // Tested before parseCommandLine, so the engine's option parser never sees the simulator's
    // arguments.
    if (argc >= 2 && std::strcmp(argv[1], "sim") == 0) return game::runSimulatorCommand(argc, argv);
    int exitCode = 0;
    auto options = engine::parseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    game::registerClasses();
    engine::Application app(*options);
    if (int code = app.start(); code != 0) return code;
    return app.run();
}
