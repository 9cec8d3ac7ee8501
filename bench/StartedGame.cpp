// StartedGame: the app's headless start-up, for the benchmarks.
#include "StartedGame.hpp"

#include "frame/ObjectPool.hpp"
#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "scene/HoverViewMgr.hpp"
#include "scene/SceneMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/WindowMgr.hpp"

#include <random>
#include <string>

namespace bench {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// The order matters: settings, data folder, preferences and asset root come first, the saved
// values are written next, and the engine's first frame comes last, because that frame runs the
// start-up that depends on them.
StartedGame::StartedGame(const Options& options) {
    std::random_device entropy;
    // Two random draws in the name keep games apart, whether they follow each other in one process
    // or run in several at once.
    m_folder = std::filesystem::temp_directory_path() /
               ("plateful-bench-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(m_folder);
    platform::Log::SetLevel("error");
    platform::Settings settings;
    settings.headless = true;
    settings.dataDir = m_folder;
    settings.assetRoot = PLATEFUL_BENCH_ASSETS;
    settings.seed = 7;
    settings.frameSeconds = kFrameSeconds;
    platform::Settings::Install(settings);
    platform::Storage::SetDataFolder(m_folder);
    m_prefs = std::make_unique<platform::ScopedPrefs>(m_folder);
    platform::Resources::SetRoot(settings.assetRoot);
    // What an earlier game in this process left behind points into its scene.
    ObjectPool::Instance().Clear();
    WindowMgr::Instance().Clear();
    platform::Random::Seed(*settings.seed);
    platform::TtfFontMetrics::InstallAsCurrent();
    // A static initialiser runs once per process, so a second StartedGame does not register the
    // same types in the global registry again.
    static const bool registered = [] {
        platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
        RegisterGameComponents(platform::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    // Tests for presence, not for a nonzero value: a level of 0 would still be written, and an
    // unset one leaves the save untouched.
    if (options.level) {
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, *options.level);
    }
    if (options.pastTutorial) {
        LocalSave::SetInt(GuideMgr::HasGuideSave, 1);
    }
    m_backend = std::make_unique<platform::HeadlessBackend>(
        platform::HeadlessOptions{settings.screenSize, settings.frameSeconds});
    m_engine = std::make_unique<platform::Engine>(*m_backend);
    Launch::CreateStartScene(m_engine->GetScene());
    m_engine->Frame();
}

// The game's scene-side singletons keep their views (and those views' bus receivers) until told
// otherwise; they go with the scene, so later benchmarks in this process never call into it.
StartedGame::~StartedGame() {
    // Teardown runs against the order of construction. The singletons let go while the scene still
    // exists, the engine goes before the backend it refers to, and the folder is removed once the
    // preferences kept in it are closed. The error code overload keeps a failed removal from
    // throwing out of the destructor.
    m_engine->Quit();
    SceneMgr::Instance().Clear();
    HoverViewMgr::Instance().ClearMsg();
    m_engine.reset();
    m_backend.reset();
    m_prefs.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// A count of zero or less runs no frame.
void StartedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_engine->Frame();
    }
}

}  // namespace bench
