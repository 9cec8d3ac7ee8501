// Entry point: command line, backend choice, the loop.
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/CommandLine.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/HeadlessBackend.hpp"
#include "platform/backend/SdlRun.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "ui/WindowComponents.hpp"

namespace {

// Builds what the run shows. The game's component types are registered and its entry object is
// created here once the game exists; until then a run is an empty scene.
void Populate(platform::Engine&) {}

int RunHeadless(const platform::Settings& settings) {
    if (!settings.screenshot.empty()) {
        platform::Log::Warning("--screenshot needs a window run (drop --headless); no picture is written");
    }
    if (settings.fullscreen) {
        platform::Log::Warning("--fullscreen has no meaning in a headless run; ignored");
    }
    platform::HeadlessBackend backend({settings.screenSize, settings.frameSeconds});
    if (!settings.inputScript.empty() && !backend.LoadScript(settings.inputScript)) {
        return 1;
    }
    platform::Engine engine(backend);
    Populate(engine);
    int64_t ran = engine.Run(settings.frames);
    engine.Quit();
    platform::Log::Info("plateful: {0} frames run ({1})", ran, backend.Name());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Settings settings;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, settings)) {
        return *exitCode;
    }
    platform::Settings::Install(settings);

    if (!platform::Storage::EnsureFolder(settings.dataDir)) {
        std::cerr << "plateful: cannot create the data folder '" << settings.dataDir.string()
                  << "'; choose another with --data-dir\n";
        return 1;
    }
    platform::Storage::SetDataFolder(settings.dataDir);
    // The player's saved values; an unreadable database is moved aside there and the run starts fresh.
    platform::Prefs::OpenIn(settings.dataDir);
    platform::Resources::SetRoot(settings.assetRoot);
    std::error_code ignored;
    if (!std::filesystem::is_directory(settings.assetRoot, ignored)) {
        platform::Log::Warning("asset folder '{0}' does not exist; give one with --assets",
                               settings.assetRoot.string());
    }
    if (settings.seed) {
        platform::Random::Seed(*settings.seed);
    }
    if (settings.autoplay) {
        platform::Log::Warning("--autoplay is not available yet; ignored");
    }

    // The same font metrics in both kinds of run, so UI layout and hit tests match the window.
    platform::TtfFontMetrics::InstallAsCurrent();
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    RegisterWindowComponents(platform::ComponentRegistry::Global());

    int code = settings.headless ? RunHeadless(settings) : platform::RunWindowed(settings, Populate);
    platform::Prefs::Current().Save();
    return code;
}
