// CommandLine: the CLI11 option table and the checks that turn it into platform::Settings.
#include "app/CommandLine.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/resources/AssetSearch.hpp"
#include "platform/storage/Storage.hpp"

namespace {

// Prints the reason to stderr and hands back exit code 2, so a failed check can explain itself and
// leave ParseCommandLine in one return statement; the int becomes the engaged optional that main
// exits with.
int Refuse(const std::string& message) {
    std::cerr << "plateful: " << message << "\nRun 'plateful --help' for the options.\n";
    return 2;
}

}  // namespace

// Works in two stages: CLI11 fills the variables bound below, then the checks run in order and the
// first failure returns. Options bound straight to settings are written during the parse, before
// their checks, so settings may be half filled whenever an exit code comes back; main then leaves
// without installing them.
std::optional<int> ParseCommandLine(int argc, char** argv, platform::Settings& settings) {
    CLI::App app{"Plateful: drag fruits between plates; four alike are boxed and pay coins.", "plateful"};
    // Must come before the options are added, since CLI11 copies these defaults into each option
    // as it is created.
    app.option_defaults()->always_capture_default();

    std::string size = "540x960";
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    std::string inputScript;
    // Optionals keep "not given" apart from a given value: --frames 0 is refused while no --frames
    // means no limit, and --fps-cap 0 is a real choice.
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
    std::optional<int> fpsCap;
    bool version = false;

    app.add_flag("--headless", settings.headless, "Run without a window (fixed frame time, nothing drawn)");
    app.add_option("--frames", frames, "Quit after N frames (default: run until asked to quit)");
    app.add_option("--dt", settings.frameSeconds, "Headless frame time in seconds (default 1/60)");
    app.add_option("--size", size, "Window or headless screen size in pixels, WIDTHxHEIGHT")
        ->capture_default_str();
    app.add_option("--data-dir", dataDir,
                   "Folder for preferences and save files (default $XDG_DATA_HOME/plateful)");
    app.add_option("--assets", assets,
                   "Asset folder (default: ../share/plateful beside the program, else the source tree's "
                   "assets/)");
    app.add_option("--seed", seed, "Seed of the shared random generator (default: from the clock)");
    std::optional<std::string> autoplay;
    app.add_option("--autoplay", autoplay,
                   "Let the computer play through the player's input: --autoplay or --autoplay=drag drags "
                   "fruits (the solver, never hesitating), =tap taps a fruit and then its plate, =keys plays "
                   "with the keyboard, =person drags at a person's pace and judgement")
        ->expected(0, 1);
    app.add_option("--screenshot", screenshot, "Window runs: write a PNG of the last frame to FILE");
    app.add_flag("--fullscreen", settings.fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--log-level", settings.logLevel, "trace, debug, info, warning, error or off")
        ->capture_default_str();
    app.add_option("--input-script", inputScript, "Headless: timed pointer and application events from FILE");
    app.add_option("--consent", settings.consent,
                   "Answer the privacy question for the player: obtained or declined (no consent window)");
    app.add_flag("--fps", settings.fps, "Show the frame-rate label");
    app.add_flag("--real-time", settings.realTime,
                 "Headless: open the sound device and keep the frames to the wall clock");
    app.add_option("--fps-cap", fpsCap,
                   "Frames per second the run is held to; 0 uncapped (default 60 in a window, uncapped "
                   "headless)");
    app.add_flag("--frame-stats", settings.frameStats,
                 "At the end, print fps, the frame intervals and frame work times (median, p95, p99, max, "
                 "in ms) and the draw calls a frame");
    app.add_flag("--read-only", settings.readOnly,
                 "Play without saving: read the progress in the data folder and never write there");
    app.add_flag("--version", version, "Print the version and exit");

    try {
        // The bound variables change only here; the calls above just register them.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so this handler has to stand first; otherwise
        // --help would end in Refuse with code 2. Here exit prints the help and returns 0.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return Refuse(error.what());
    }

    // Answered before the value checks, so --version --frames 0 still prints the version; text
    // that CLI11 cannot parse has already been refused.
    if (version) {
        std::cout << "plateful " << PLATEFUL_VERSION << "\n";
        return 0;
    }
    // This sets the level as well as checking it, so the chosen level already applies to anything
    // logged during the remaining steps.
    if (!platform::Log::SetLevel(settings.logLevel)) {
        return Refuse("unknown log level '" + settings.logLevel +
                      "' (use trace, debug, info, warning, error or off)");
    }
    if (frames && *frames < 1) {
        return Refuse("--frames must be at least 1 (got " + std::to_string(*frames) + ")");
    }
    // Given values below 1 were refused above, so 0 here can only stand for an absent option.
    settings.frames = frames.value_or(0);
    if (fpsCap && (*fpsCap < 0 || *fpsCap > 1000)) {
        return Refuse("--fps-cap must be from 0 (uncapped) to 1000 (got " + std::to_string(*fpsCap) + ")");
    }
    // Without the option the setting is left alone, which lets RunHeadless fall back to its own
    // 0.0.
    if (fpsCap) {
        settings.fpsCap = static_cast<double>(*fpsCap);
    }
    // The finite test is what stops NaN: both comparisons are false for it, so it would otherwise
    // pass as a frame time.
    if (!std::isfinite(settings.frameSeconds) || settings.frameSeconds <= 0.0f ||
        settings.frameSeconds > 10.0f) {
        return Refuse("--dt must be a number of seconds above 0 and at most 10 (got " +
                      fmt::format("{}", settings.frameSeconds) + ")");
    }
    auto screen = platform::ParseScreenSize(size);
    if (!screen) {
        return Refuse("--size must be WIDTHxHEIGHT in pixels, each from 1 to 16384, e.g. 540x960 (got '" +
                      size + "')");
    }
    if (!settings.consent.empty() && settings.consent != "obtained" && settings.consent != "declined" &&
        settings.consent != "ask") {
        return Refuse("--consent must be obtained, declined or ask (got '" + settings.consent + "')");
    }
    // A window run without the option asks the player; a headless run keeps the empty text. The
    // check above lets empty through for this reason.
    if (settings.consent.empty() && !settings.headless) {
        settings.consent = "ask";
    }
    if (autoplay) {
        // A bare --autoplay arrives as empty text and counts as drag, so the error below names the
        // mode actually tried.
        const std::string mode = autoplay->empty() ? "drag" : *autoplay;
        settings.autoplay = platform::ParseAutoplayMode(mode);
        if (!settings.autoplay) {
            return Refuse("--autoplay must be one of " + platform::AutoplayModeNames() + " (got '" + mode +
                          "')");
        }
    }
    settings.screenSize = *screen;
    // The count tells a typed --size 540x960 from the default, which has the same text.
    settings.screenSizeGiven = app.count("--size") > 0;
    settings.seed = seed;
    settings.screenshot = screenshot;
    settings.inputScript = inputScript;
    // Without this, an empty value, such as an unset shell variable in quotes, would silently pick
    // the default data folder.
    if (app.count("--data-dir") > 0 && dataDir.empty()) {
        return Refuse("--data-dir needs a folder (got an empty text)");
    }
    settings.dataDir =
        dataDir.empty() ? platform::Storage::DefaultDataFolder() : std::filesystem::path(dataDir);

    // With an error code the file tests below return false instead of throwing, for instance on a
    // folder that may not be entered.
    std::error_code ignored;
    if (!assets.empty() && !std::filesystem::is_directory(assets, ignored)) {
        return Refuse("--assets: '" + assets + "' is not a folder");
    }
    platform::AssetPlaces places;
    places.given = assets;
    // A program can be started with argc 0, and argv[0] is then no usable name.
    places.programFolder = platform::ExecutableFolder(argc > 0 ? argv[0] : nullptr);
    places.installedRelative = PLATEFUL_INSTALLED_ASSETS;
    places.sourceAssets = PLATEFUL_SOURCE_ASSETS;
    places.buildGenerated = PLATEFUL_GENERATED_ASSETS;
    std::vector<std::filesystem::path> looked;
    std::optional<platform::AssetChoice> found = platform::FindAssets(places, looked);
    if (!found) {
        std::string where;
        for (const std::filesystem::path& folder : looked) {
            where += "\n  " + folder.string();
        }
        std::cerr << "plateful: the game's assets (a folder with refdata/) were not found; looked in:"
                  << where << "\nGive the asset folder with --assets DIR.\n";
        // Code 1 rather than Refuse's 2, because the arguments themselves may be fine and the
        // assets simply absent.
        return 1;
    }
    settings.assetRoot = found->root;
    settings.generatedAssetRoot = found->generatedRoot;
    settings.assetsFrom = found->from;
    // Only a regular file, or a link to one, passes; a folder or a pipe is refused here, before
    // main opens any saved data.
    if (!settings.inputScript.empty() && !std::filesystem::is_regular_file(settings.inputScript, ignored)) {
        return Refuse("--input-script: '" + inputScript + "' is not a file");
    }
    return std::nullopt;
}
