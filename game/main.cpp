/*
 * Registers the game's classes before creating the application, then returns the code of whichever
 * step ends the run.
 */
#include "game/register_classes.h"
#include "platform/app/application.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = engine::parseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    game::registerClasses();
    engine::Application app(*options);
    if (int code = app.start(); code != 0) return code;
    return app.run();
}
