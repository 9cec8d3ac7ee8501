// Entry point: command line, backend choice, the loop.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/CommandLine.hpp"
#include "autoplay/AutoPlayer.hpp"
#include "game/Boot.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/backend/sdl/SdlRun.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/QuitSignals.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/storage/InstanceLock.hpp"
#include "platform/storage/Storage.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

// When main began: the cold start is measured from here.
SteadyClock::time_point g_processStart;

// The start scene, the report of how long the cold start took (from main to the main screen), and the
// bot when one is asked for.
void Populate(platform::Engine& engine) {
    BootStartScene(engine, [] {
        return static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - g_processStart)
                .count());
    });
    const platform::Settings& settings = platform::Settings::Current();
    if (settings.autoplay) {
        StartAutoPlay(engine, static_cast<uint32_t>(settings.seed.value_or(1)), *settings.autoplay);
    }
}

int RunHeadless(const platform::Settings& settings) {
    if (!settings.screenshot.empty()) {
        platform::Log::Warning("--screenshot needs a window run (drop --headless); no picture is written");
    }
    if (settings.fullscreen) {
        platform::Log::Warning("--fullscreen has no meaning in a headless run; ignored");
    }
    // Sound in a headless run only when a driver is named (SDL_AUDIODRIVER=disk writes the mix to a
    // file); then frames keep to the wall clock so the sound lands where it was played.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool withSound = driver != nullptr && *driver != '\0' && platform::AudioOutput::OpenMixer();
    platform::HeadlessBackend backend({settings.screenSize, settings.frameSeconds, withSound});
    if (!settings.inputScript.empty() && !backend.LoadScript(settings.inputScript)) {
        return 1;
    }
    platform::Engine engine(backend);
    // Headless frames never wait unless a cap is asked for.
    engine.SetFpsCap(settings.fpsCap.value_or(0.0));
    if (settings.frameStats) {
        engine.CollectFrameStats();
    }
    Populate(engine);
    int64_t ran = engine.Run(settings.frames);
    engine.Quit();
    if (const platform::FrameStats* stats = engine.Stats()) {
        std::cout << stats->Line() << std::endl;
    }
    platform::Log::Info("plateful: {0} frames run ({1})", ran, backend.Name());
    platform::AudioOutput::Close();
    return platform::Application::ExitCode();
}

// One line on stderr; a window run also shows it in a message box, since it may have no terminal.
void ReportFatal(const platform::Settings& settings, const std::string& message) {
    std::cerr << "plateful: " << message << "\n";
    if (!settings.headless) {
        platform::ShowErrorBox("Plateful", message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_processStart = SteadyClock::now();
    platform::Settings settings;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, settings)) {
        return *exitCode;
    }
    platform::Settings::Install(settings);

    if (!platform::Storage::EnsureFolder(settings.dataDir)) {
        ReportFatal(settings, "cannot create the data folder '" + settings.dataDir.string() +
                                  "'; choose another with --data-dir");
        return 1;
    }
    platform::Storage::SetDataFolder(settings.dataDir);
    // One game per data folder: two would write the same files. Taken before anything there is read.
    const platform::InstanceLock::Result lock = platform::InstanceLock::Acquire(settings.dataDir);
    if (lock.outcome == platform::InstanceLock::Outcome::Busy) {
        ReportFatal(settings, lock.message);
        return 1;
    }
    if (lock.outcome == platform::InstanceLock::Outcome::Failed) {
        platform::Log::Warning("Running without the one-game-per-folder lock: {0}", lock.message);
    }
    // Quit signals end the loop after the frame in progress, so the progress is saved.
    platform::QuitSignals::Install();
    // Info and above go to the file whatever the console shows (by default only warnings and errors).
    platform::Log::SetFile((settings.dataDir / "plateful.log").string());
    platform::Log::Info("assets from {0}: {1}", settings.assetsFrom, settings.assetRoot.string());
    BootGameProcess(settings);

    int code = settings.headless ? RunHeadless(settings) : platform::RunWindowed(settings, Populate);
    platform::Prefs::Current().Save();
    platform::Log::Flush();
    return code;
}
