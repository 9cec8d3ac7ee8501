// Entry point: command line, backend choice, the loop.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>

#include "SDKBundle/SDKBundle.hpp"
#include "app/CommandLine.hpp"
#include "autoplay/AutoPlayer.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/backend/sdl/SdlRun.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/QuitSignals.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/FolderAccess.hpp"
#include "platform/storage/InstanceLock.hpp"
#include "platform/storage/Storage.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

// When main began: the cold start is measured from here.
SteadyClock::time_point g_processStart;

// Logs once how long the cold start took: from main to the first frame after the one in which Launch
// ran its start-up, when the main screen has been shown and takes input.
class StartupReport : public platform::Component {
protected:
    void Update() override {
        if (platform::Time::FrameCount() < 2) {
            return;
        }
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - g_processStart);
        platform::Log::Info("main screen ready after {0} ms", ms.count());
        SetEnabled(false);
    }
};

// The start scene, the report of how long it took to show, and the bot when one is asked for.
void Populate(platform::Engine& engine) {
    Launch::CreateStartScene(engine.GetScene()).gameObject().AddComponent<StartupReport>();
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
    // Sound in a headless run only when asked for (--real-time; SDL_AUDIODRIVER=disk then writes the mix
    // to a file): the frames keep to the wall clock so the sound lands where it was played. Without the
    // flag the run is silent and as fast as it goes, whatever the environment says.
    if (settings.realTime) {
        platform::AudioOutput::OpenMixer();
    }
    platform::HeadlessBackend backend({settings.screenSize, settings.frameSeconds, settings.realTime});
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

// The files of the player's progress in the data folder: they must be readable, and writable unless
// the run is read-only, before any of them is opened.
std::optional<std::string> CheckDataFolder(const platform::Settings& settings) {
    using platform::FolderAccess;
    const std::string prefs = platform::SqlitePrefsStore::kFileName;
    const std::string wal = prefs + "-wal";
    const std::string shm = prefs + "-shm";
    const std::string journal = prefs + "-journal";
    return FolderAccess::Check(settings.dataDir,
                               {prefs, wal, shm, journal, RankTop100Mgr::TopDataSavePath_Score,
                                RankTop100Mgr::TopDataSavePath_Level},
                               settings.readOnly ? FolderAccess::Need::Read : FolderAccess::Need::ReadWrite);
}

// After the last save: what the player must know when some of this run's progress did not reach the
// disk (empty when everything did). A run whose start failed saved nothing on purpose: only the
// preferences' counts are logged then.
std::string UnsavedProgress(const platform::Settings& settings, bool started) {
    std::string problem = platform::Prefs::Current().FinishRun();
    if (!started) {
        return {};
    }
    if (problem.empty() && RankTop100Mgr::Instance().HasUnsavedChanges()) {
        problem = CheckDataFolder(settings).value_or(
            "the leaderboard files in " + settings.dataDir.string() +
            " could not be written (the log says why); choose another folder with --data-dir");
    }
    return problem;
}

}  // namespace

int main(int argc, char** argv) {
    g_processStart = SteadyClock::now();
    platform::Settings settings;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, settings)) {
        return *exitCode;
    }
    platform::Settings::Install(settings);

    // Playing without saving: nothing below writes, creates, moves or deletes anything in the folder.
    platform::Storage::SetReadOnly(settings.readOnly);
    if (!settings.readOnly && !platform::Storage::EnsureFolder(settings.dataDir)) {
        ReportFatal(settings, "cannot create the data folder '" + settings.dataDir.string() +
                                  "'; choose another with --data-dir");
        return 1;
    }
    platform::Storage::SetDataFolder(settings.dataDir);
    // A file the player cannot use is the environment's fault, never the file's: it is left untouched
    // and the player is told which one it is, before anything could move it or save over it.
    if (std::optional<std::string> problem = CheckDataFolder(settings)) {
        ReportFatal(settings, *problem);
        return 1;
    }
    // One game per data folder: two would write the same files. Taken before anything there is read;
    // a lock that cannot be taken keeps the game out as surely as one that another game holds.
    const platform::InstanceLock::Result lock =
        platform::InstanceLock::Acquire(settings.dataDir, settings.readOnly);
    if (lock.outcome == platform::InstanceLock::Outcome::Busy ||
        lock.outcome == platform::InstanceLock::Outcome::Failed) {
        ReportFatal(settings, lock.message);
        return 1;
    }
    if (lock.outcome == platform::InstanceLock::Outcome::Skipped) {
        platform::Log::Info("Running without the one-game lock: {0}; this run writes nothing", lock.message);
    }
    // Quit signals end the loop after the frame in progress, so the progress is saved.
    platform::QuitSignals::Install();
    // Info and above go to the file whatever the console shows (by default only warnings and errors).
    if (!settings.readOnly) {
        platform::Log::SetFile((settings.dataDir / "plateful.log").string());
    }
    // The player's saved values; a file SQLite finds damaged is moved aside there and the run starts
    // fresh. One that cannot be opened, read or written stops the start with the reason.
    if (std::string fault = platform::Prefs::OpenIn(settings.dataDir, settings.readOnly); !fault.empty()) {
        ReportFatal(settings, fault);
        return 1;
    }
    if (settings.readOnly) {
        std::cerr << "plateful: playing without saving (--read-only): nothing is written to "
                  << settings.dataDir.string() << " this run\n";
    }
    platform::Resources::SetRoot(settings.assetRoot);
    platform::Resources::SetGeneratedRoot(settings.generatedAssetRoot);
    platform::Log::Info("assets from {0}: {1}", settings.assetsFrom, settings.assetRoot.string());
    if (settings.seed) {
        platform::Random::Seed(*settings.seed);
    }

    // The same font metrics in both kinds of run, so UI layout and hit tests match the window.
    platform::TtfFontMetrics::InstallAsCurrent();
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    RegisterGameComponents(platform::ComponentRegistry::Global());
    SDKBundle::ForceFpsLabel(settings.fps);

    if (settings.realTime && !settings.headless) {
        platform::Log::Warning(
            "--real-time is for headless runs (a window always keeps to the wall clock); ignored");
    }
    int code = settings.headless ? RunHeadless(settings) : platform::RunWindowed(settings, Populate);
    platform::Prefs::Current().Save();
    if (std::string unsaved = UnsavedProgress(settings, code == 0); !unsaved.empty()) {
        ReportFatal(settings, "the progress of this run is not saved: " + unsaved);
        code = code == 0 ? 1 : code;
    }
    platform::Log::Flush();
    return code;
}
