/*
 * Turns argv into AppOptions with CLI11, then refuses combinations the parser cannot judge by
 * itself. An empty result means the program should stop with the code left in exitCode, both for
 * help and for errors. Error text goes to stderr.
 */
#include "platform/app/app_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace engine {

namespace {
// Says what is wanted instead of printing the type's whole range.
CLI::Validator wholeNumberFrom(long low) {
    // CLI11 takes an empty string from a validator as acceptance and anything else as the error
    // message.
    return CLI::Validator(
        [low](std::string& s) -> std::string {
            try {
                size_t used = 0;
                // stol throws on text without a number and on overflow; the catch lets both fall
                // through to the message below.
                const long v = std::stol(s, &used);
                // Rejects trailing text: for "12x" stol stops after 2 of the 3 characters.
                if (used == s.size() && v >= low) return "";
            } catch (const std::exception&) {
            }
            return "'" + s + "' is not a whole number from " + std::to_string(low) + " up";
        },
        "NUMBER >= " + std::to_string(low));
}
}  // namespace

std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli("Greenhold: a lane-defence game", "greenhold");
    cli.add_option("--scene", o.scene, "scene to start in (a name from data/scenes)");
    cli.add_option("--seed", o.seed, "seed of the random generator (repeatable runs)");
    cli.add_flag("--headless", o.headless, "no window and no sound");
    cli.add_option("--frames", o.frames, "quit after this many frames")->check(wholeNumberFrom(0));
    cli.add_flag("--fixed-dt", o.fixedDt, "every frame lasts exactly 1/60 s");
    cli.add_option("--replay", o.replayFile, "feed a recorded pointer script")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "record the pointer into a script");
    auto* shot = cli.add_option("--screenshot", o.screenshotFile, "write a PNG of one frame");
    // needs(shot) makes --at-frame without --screenshot a parse error.
    auto* atFrame = cli.add_option("--at-frame", o.screenshotFrame, "frame of the screenshot (frames count from 1)")->needs(shot)->check(wholeNumberFrom(1));
    cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
    cli.add_flag("--check-data", o.checkData, "validate every data file, print every error, exit 2 if any");
    cli.add_option("--view-skeleton", o.viewSkeleton, "play each animation of a skeleton in turn");
    cli.add_option("--settings", o.settingsFile, "settings file to use instead of the preference directory");
    cli.add_option("--data", o.dataDir, "data folder")->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first or --help would end as
        // an error. exit prints the usage and returns 0.
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "greenhold: " << e.what() << "\n(run with --help for the options)\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Refused up front: a run that would never write what was asked for.
    auto refuse = [&](const std::string& message) {
        std::cerr << "greenhold: " << message << "\n(run with --help for the options)\n";
        exitCode = 2;
        return std::nullopt;
    };
    // The count tells an empty name that was given from an option that was left out; the string is
    // empty in both cases.
    if (shot->count() > 0 && o.screenshotFile.empty()) return refuse("--screenshot needs a file name");
    // A negative frame means --at-frame was not given.
    if (!o.screenshotFile.empty() && o.screenshotFrame < 0) o.screenshotFrame = 60;
    // With --screenshot and --frames 30 alone, the default of 60 lies past the end and the run is
    // refused, with a hint about that default. A frame count of 0 has no end, so it is not
    // compared.
    if (!o.screenshotFile.empty() && o.frames > 0 && o.screenshotFrame > o.frames)
        return refuse("--at-frame " + std::to_string(o.screenshotFrame) + " is after the last frame (--frames " + std::to_string(o.frames) + ")" +
                      (atFrame->count() ? "" : "; the screenshot is of frame 60 unless --at-frame says otherwise"));
    exitCode = 0;
    return o;
}

}  // namespace engine
