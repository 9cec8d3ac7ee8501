// Entry point: command line, backend choice, the loop.
#include <iostream>

#include "app/CommandLine.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"

namespace {

void ReportUnavailable(const platform::Settings& settings) {
    if (settings.autoplay) {
        platform::Log::Warning("--autoplay is not available yet; ignored");
    }
    if (!settings.screenshot.empty()) {
        platform::Log::Warning("--screenshot is not available yet; no picture will be written");
    }
    if (settings.fullscreen) {
        platform::Log::Warning("--fullscreen is not available yet; ignored");
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::Settings settings;
    if (std::optional<int> exitCode = ParseCommandLine(argc, argv, settings)) {
        return *exitCode;
    }
    platform::Settings::Install(settings);

    if (!settings.headless) {
        std::cerr << "plateful: the window backend is not built yet; run with --headless\n";
        return 1;
    }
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
    ReportUnavailable(settings);

    platform::HeadlessBackend backend({settings.screenSize, settings.frameSeconds});
    if (!settings.inputScript.empty() && !backend.LoadScript(settings.inputScript)) {
        return 1;
    }
    platform::Engine engine(backend);
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    // The game's component types are registered and its entry object is created here, once they exist.
    int64_t ran = engine.Run(settings.frames);
    engine.Quit();
    platform::Prefs::Current().Save();
    platform::Log::Info("plateful: {0} frames run ({1})", ran, backend.Name());
    return 0;
}
