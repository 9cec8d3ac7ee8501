// Settings: how this run of the program was asked to behave (from the command line); read by the platform,
// never by the game.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How the bot plays a run (--autoplay[=MODE]): dragging fruits (the default, the solver that never
// hesitates), tapping a fruit and then its plate, moving the board's key cursor with the keyboard, or
// dragging at a person's pace and judgement (autoplay/PersonPace.hpp).
enum class AutoplayMode { Drag, Tap, Keys, Person };

struct Settings {
    bool headless = false;
    // Frames to run before quitting; 0 runs until a quit is requested.
    int64_t frames = 0;
    // Headless frame time in real seconds (> 0).
    float frameSeconds = 1.0f / 60.0f;
    // Window (or headless screen) drawable size in pixels.
    glm::ivec2 screenSize{540, 960};
    // --size was given (a window run then does not open at the last run's size).
    bool screenSizeGiven = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetRoot;
    // Where the generated assets (the sounds) are looked up after assetRoot, and where the assets were
    // found ("installed", "source tree" or "--assets").
    std::filesystem::path generatedAssetRoot;
    std::string assetsFrom;
    std::optional<uint64_t> seed;
    // Set when the bot plays this run, and how.
    std::optional<AutoplayMode> autoplay;
    std::filesystem::path screenshot;
    bool fullscreen = false;
    std::string logLevel = "warning";
    // Frames per second the loop is held to; 0 is uncapped. Unset: 60 in a window, uncapped headless.
    std::optional<double> fpsCap;
    // Print one line of frame statistics when the run ends (FrameStats::Line).
    bool frameStats = false;
    // Headless only: timed events (see platform/backend/headless/InputScript.hpp); empty for none.
    std::filesystem::path inputScript;
    // The privacy-consent question for this run: "ask" (the app's default for window runs), "obtained"
    // or "declined" (answered for the player, no form), "" (not asked: headless runs).
    std::string consent;
    // Show the frame-rate label.
    bool fps = false;
    // Headless only: open the sound device and keep the frames to the wall clock (--real-time).
    bool realTime = false;
    // Play without saving: the data folder is read and never written (--read-only).
    bool readOnly = false;

    // The settings of this run, as installed by the app at start-up (defaults until then).
    static const Settings& Current();
    static void Install(Settings settings);
};

// The mode named on the command line ("drag", "tap", "keys", "person"); nothing for anything else.
[[nodiscard]] std::optional<AutoplayMode> ParseAutoplayMode(std::string_view text);
// The mode's command-line name.
[[nodiscard]] std::string_view AutoplayModeName(AutoplayMode mode);
// The names ParseAutoplayMode takes, for messages: "drag, tap, keys, person".
[[nodiscard]] std::string AutoplayModeNames();

// "540x960" (also "540X960"): both sides whole numbers in [1, 16384]. Nothing for anything else.
[[nodiscard]] std::optional<glm::ivec2> ParseScreenSize(std::string_view text);

}  // namespace platform
