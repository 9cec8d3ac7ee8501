// plateful-preview: opens one template or window of the assets in the real renderer, to look at and tap.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "PreviewScene.hpp"
#include "frame/LanguageMgr.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/sdl/SdlRun.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "rating/RateWindow.hpp"
#include "scene/SceneComponents.hpp"
#include "tables/RefDataMgr.hpp"
#include "tables/RefLanguage.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/DemoListWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/WindowComponents.hpp"
#include "ui/main/MainWindowComponents.hpp"

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int Refuse(const std::string& message) {
    std::cerr << "plateful-preview: " << message << "\n";
    return 1;
}

// A fresh data folder for this run, so a preview never reads or changes a player's saved values.
class ThrowAwayFolder {
public:
    // Never throws: if the system names no temporary folder, /tmp is used, and if the folder
    // cannot be made, Path() stays empty, which main must check before using it.
    ThrowAwayFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern =
            ((error ? std::filesystem::path("/tmp") : base) / "plateful-preview-XXXXXX").string();
        // mkdtemp creates the folder and writes its unique name over the six X characters in
        // place, so the pattern has to be a writable string and holds the real path only after the
        // call succeeds.
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor. An empty
    // path means there is no folder to remove.
    ~ThrowAwayFolder() {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    // A copy would delete the folder in its own destructor while the first object still uses it.
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

// The order matters: arguments are checked before anything is created, the data folder and
// registry are set up before the resource is loaded, and the display comes last.
int main(int argc, char** argv) {
    CLI::App app{"Opens a template or window of the assets in the game's renderer; taps reach its buttons.",
                 "plateful-preview"};
    std::string resource;
    std::string screenshot;
    std::string size = "540x960";
    std::string assets;
    // Optional, so that "not given" differs from any number; the default depends on the kind of
    // resource, which is known only once the plan is made.
    std::optional<int64_t> frames;
    preview::PreviewOptions options;
    std::string logLevel = "info";
    app.add_option(
           "resource", resource,
           "Resource path under the assets, without .json: ui/Win_KoMsgTipWindow, templates/demo/RenderDemo")
        ->required();
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE and exit");
    app.add_option("--frames", frames,
                   "Frames to run (default: until the window is closed; with --screenshot 30, or the open "
                   "frames + 40 for a window)");
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--assets", assets, "Asset folder (default: the source tree's assets/)");
    app.add_option("--open-frames", options.openFrames, "Frames before a window opens")
        ->capture_default_str();
    app.add_option("--text", options.tipText, "Text the tip window (ui/Win_KoMsgTipWindow) shows")
        ->capture_default_str();
    app.add_option("--log-level", logLevel, "trace, debug, info, warning, error or off")
        ->capture_default_str();
    std::optional<int> language;
    app.add_option("--language", language,
                   "Language code the texts are shown in (10 English, 15 German, 22 Japanese, 30 Russian, 36 "
                   "Thai, ...); loads the language table");
    // This macro returns from main by itself, both for --help and for arguments that do not parse.
    CLI11_PARSE(app, argc, argv);

    if (!platform::Log::SetLevel(logLevel)) {
        return Refuse("unknown log level '" + logLevel + "'");
    }
    std::optional<glm::ivec2> screen = platform::ParseScreenSize(size);
    if (!screen) {
        return Refuse("--size must be WIDTHxHEIGHT in pixels, each from 1 to 16384 (got '" + size + "')");
    }
    // 0 is refused because the settings below use it for "run until the window is closed".
    if (frames && *frames < 1) {
        return Refuse("--frames must be at least 1");
    }
    if (options.openFrames < 1) {
        return Refuse("--open-frames must be at least 1");
    }
    std::filesystem::path assetRoot =
        assets.empty() ? std::filesystem::path(PLATEFUL_SOURCE_ASSETS) : std::filesystem::path(assets);
    std::error_code ignored;
    // With an error_code the check gives false instead of throwing, so a path that cannot be read
    // is refused like one that does not exist.
    if (!std::filesystem::is_directory(assetRoot, ignored)) {
        return Refuse("the asset folder '" + assetRoot.string() + "' does not exist; give one with --assets");
    }
    // Created only after the arguments have passed, so a refused call leaves no folder behind. It
    // lives until main returns, and so outlasts the whole run of the engine.
    ThrowAwayFolder data;
    if (data.Path().empty()) {
        return Refuse("cannot create a temporary data folder");
    }

    // Both stores are pointed at the new folder before the managers and windows below can read a
    // saved value.
    platform::Storage::SetDataFolder(data.Path());
    platform::Prefs::OpenIn(data.Path());
    platform::Resources::SetRoot(assetRoot);
    // The game's font metrics, so layout and hit tests are the ones the game gets.
    platform::TtfFontMetrics::InstallAsCurrent();
    // The component types must be registered before PlanPreview loads the resource, as templates
    // name their components by type.
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    platform::RegisterPlatformComponents(registry);
    RegisterWindowComponents(registry);
    RegisterMainWindowComponents(registry);
    RegisterDemoWindows(registry);
    RegisterSceneComponents(registry);
    RegisterLevelWindowComponents(registry);
    RegisterGuideComponents(registry);
    RegisterRatingComponents(registry);

    if (language) {
        // The table is loaded before Init and the switch that rely on it, and after the asset root
        // is set. Without --language this whole step is skipped.
        RefDataMgr::Instance().LoadGeneric<RefLanguage, std::string>(RefLanguage::cacheMap);
        LanguageMgr::Instance().Init();
        LanguageMgr::Instance().SwitchLanguage(*language);
    }

    // Loaded before the window opens, so a bad resource is reported without needing a display.
    std::string error;
    std::optional<preview::PreviewPlan> plan = preview::PlanPreview(resource, error);
    if (!plan) {
        return Refuse(error);
    }

    platform::Settings settings;
    settings.screenSize = *screen;
    settings.dataDir = data.Path();
    settings.assetRoot = assetRoot;
    settings.screenshot = screenshot;
    settings.logLevel = logLevel;
    bool isWindow = plan->kind == preview::PreviewKind::Window;
    // A window needs time to open and settle before its picture is taken. With --open-frames 10
    // and the 40 frames named in the help text, the last frame is the 50th.
    int64_t screenshotFrames =
        isWindow ? options.openFrames + preview::kWindowSettleFrames : preview::kTemplateScreenshotFrames;
    // An explicit --frames wins, even with a screenshot. Otherwise a screenshot run gets the count
    // above, and a run without one gets 0, no limit.
    settings.frames = frames.value_or(screenshot.empty() ? 0 : screenshotFrames);
    platform::Settings::Install(settings);

    // Blocks until the run is over, so the lambda may hold plan and options by reference. The
    // preview is built in the callback because it needs the engine, which exists only inside the
    // run.
    int code = platform::RunWindowed(
        settings, [&](platform::Engine& engine) { preview::BuildPreview(engine, *plan, options); });
    // The success line appears only if the run ended without an error and a file was asked for;
    // the run's own code is passed on as the exit code either way.
    if (code == 0 && !screenshot.empty()) {
        platform::Log::Info("plateful-preview: {0} written", screenshot);
    }
    return code;
}
