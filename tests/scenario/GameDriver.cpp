// GameDriver: the whole game started headless with the real assets in a throw-away data folder, played
// through the pointer by a test.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "game/Launch.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "platform/storage/Storage.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/CarView.hpp"
#include "scene/SceneMgr.hpp"
#include "support/GameReset.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/WindowMgr.hpp"

#include <cmath>

// Builds a complete headless game in the constructor, then advances it only when a test asks.
// Tests' waiting, tapping and dragging calls all come down to RunFrames, which steps the simulated
// finger, runs one engine frame and then calls the afterFrame hook. Time is therefore counted in
// frames of kFrameSeconds, and RunUntil turns a limit in seconds into a number of frames. The
// game's managers are process-wide singletons, which the constructor and destructor both reset, so
// two drivers must not be alive at once.
GameDriver::GameDriver() : GameDriver(Options{}) {}

GameDriver::GameDriver(Options options) {
    // As a fresh process finds it: no manager, subscriber, pooled object, window or table.
    testsupport::ResetGame();
    // With a folder passed in, m_tempDir stays null, so nothing here owns that folder and a later
    // driver can start from what this run saved.
    if (options.dataDir.empty()) {
        m_tempDir = std::make_unique<testsupport::TempDir>();
        m_dataDir = m_tempDir->Path();
    } else {
        m_dataDir = options.dataDir;
    }
    platform::Settings settings;
    settings.headless = true;
    settings.dataDir = m_dataDir;
    settings.assetRoot = testsupport::AssetRoot();
    settings.seed = options.seed;
    settings.frameSeconds = kFrameSeconds;
    settings.consent = options.consent;
    settings.screenSize = options.screenSize;
    platform::Settings::Install(settings);
    platform::Storage::SetDataFolder(m_dataDir);
    // The preferences must point at the data folder before beforeStart runs, because that hook
    // writes saved values the starting game will read.
    m_prefs = std::make_unique<platform::ScopedPrefs>(m_dataDir);
    platform::Resources::SetRoot(settings.assetRoot);
    platform::Random::Seed(options.seed);
    platform::TtfFontMetrics::InstallAsCurrent();
    testsupport::RegisterGameTypes();
    if (options.beforeStart) {
        options.beforeStart();
    }
    // The engine is built on a reference to this backend, so the backend is created first and
    // released after the engine.
    m_backend = std::make_unique<platform::HeadlessBackend>(
        platform::HeadlessOptions{settings.screenSize, settings.frameSeconds, options.realTime});
    m_afterFrame = options.afterFrame;
    m_engine = std::make_unique<platform::Engine>(*m_backend);
    Launch::CreateStartScene(m_engine->GetScene());
    // The bundle started with the scene; its first loads are answered half a second from now.
    if (platform::HouseAdNetwork* house = HouseAds()) {
        house->failLoads = options.advertsFail;
    }
    // This first frame runs outside RunFrames, so neither the finger nor afterFrame takes part in
    // it.
    m_engine->Frame();
}

// The temporary folder is a member and is destroyed only after this body, so quitting and
// resetting still find it on disk.
GameDriver::~GameDriver() {
    m_engine->Quit();
    // While the scene is still alive, so the managers' views let go of it cleanly.
    testsupport::ResetGame();
    m_engine.reset();
    m_backend.reset();
    m_prefs.reset();
}

void GameDriver::Resize(glm::ivec2 screenSize) {
    m_backend->Resize(screenSize);
}

void GameDriver::PlayFinger() {
    m_finger.Step();
}

void GameDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        PlayFinger();
        m_engine->Frame();
        if (m_afterFrame) {
            m_afterFrame();
        }
    }
}

void GameDriver::RunSeconds(float seconds) {
    // Rounding absorbs float error: 1.5 s is 90 frames, while truncation could give 89 if the
    // quotient fell just short.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frames. A limit of 2 s allows 120 frames and up to 121 tests.
bool GameDriver::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) {
        if (condition()) {
            return true;
        }
        RunFrames(1);
    }
    return condition();
}

bool GameDriver::RunUntilState(GameState state, float maxSeconds) {
    return RunUntil([&] { return State() == state; }, maxSeconds);
}

bool GameDriver::Tap(std::string_view window, std::string_view path) {
    // Wait for the control to stand still: a window sliding in would move it between press and release.
    std::optional<glm::vec2> last;
    int still = 0;
    const bool ready = RunUntil(
        [&] {
            const std::optional<glm::vec2> now =
                autoplay::UiTappable(window, path) ? autoplay::UiPoint(window, path) : std::nullopt;
            // The first sighting counts 0 because there is no earlier point, and two further equal
            // ones bring it to 2, so a resting control is ready after two frames. A move or a
            // disappearance starts the count again. Reaching 2 also guarantees that last holds a
            // point when it is dereferenced below.
            still = now && last && *now == *last ? still + 1 : 0;
            last = now;
            return still >= 2;
        },
        2.0f);
    if (!ready) {
        return false;
    }
    TapAt(*last);
    return true;
}

void GameDriver::TapAt(glm::vec2 point) {
    m_finger.Tap(point);
    while (m_finger.Busy()) {
        RunFrames(1);
    }
    // The gesture is over by now; two more frames let the game respond before the test looks at
    // the result.
    RunFrames(2);
}

void GameDriver::DragAt(glm::vec2 from, glm::vec2 to, int frames) {
    m_finger.Drag(from, to, frames);
    while (m_finger.Busy()) {
        RunFrames(1);
    }
    RunFrames(2);
}

// Both slots are located before the press, so a missing one returns false with no input played.
// True means the gesture was played, not that the game accepted the move.
bool GameDriver::Drag(int fromPlate, int fromSlot, int toPlate, int toSlot) {
    const auto from = autoplay::SlotPoint(fromPlate, fromSlot);
    const auto to = autoplay::SlotPoint(toPlate, toSlot);
    if (!from || !to) {
        return false;
    }
    m_finger.Drag(*from, *to);
    while (m_finger.Busy()) {
        RunFrames(1);
    }
    RunFrames(2);
    return true;
}

GameState GameDriver::State() const {
    return GameStateMgr::Instance().curState;
}

GameMgr& GameDriver::Game() const {
    return GameMgr::Instance();
}

platform::HouseAdNetwork* GameDriver::HouseAds() const {
    // The cast gives nullptr both for another kind of network and for none at all.
    return dynamic_cast<platform::HouseAdNetwork*>(platform::AdNetwork::Current());
}

void GameDriver::LoseFocus() {
    m_backend->RaiseFocus(false);
    RunFrames(1);
}

bool GameDriver::StartLevel() {
    // The chain stops at the first step that fails, and the 5 s for reaching Battle start only
    // after the second tap has finished.
    return Tap("MainWindow", "Root/StartBottom/Start") && Tap("StartWindow", "imgBG/btnStart") &&
           RunUntilState(GameState::Battle, 5.0f);
}

void GameDriver::ArrangeBoard(const std::vector<std::array<int, 4>>& plates, const std::vector<int>& locks,
                              const std::vector<int>& truck) {
    GameMgr& game = Game();
    // The chessboard is dereferenced unchecked, so a level must already be running.
    Chessboard& board = *game.chessboard;
    board.SetEnablePlateNum(static_cast<int>(plates.size()));
    for (size_t i = 0; i < board.plates.size(); ++i) {
        Plate& plate = board.plates[i];
        // Every plate is cleared, including those beyond the given list, so nothing from the
        // level's own layout remains. With four plates given and no locks, plates 0 to 3 are
        // filled with lock 0 and the rest stay cleared.
        plate.Clear();
        if (i < plates.size()) {
            std::copy(plates[i].begin(), plates[i].end(), plate.Fruits.begin());
            plate.Lock(i < locks.size() ? locks[i] : 0);
        }
    }
    game.CarData->SetData(truck);
    // Both messages go out after board and truck data are complete, so receivers never see a
    // half-written layout.
    Send::SendMsg(SendType::ChessboardAllChange);
    Send::SendMsg(SendType::CarRefreshFruit);
    RunFrames(2);
}

bool GameDriver::RunUntilTruckIdle(float maxSeconds) {
    return RunUntil(
        [] {
            const CarView* truck = SceneMgr::Instance().carView.get();
            // A missing truck view counts as idle, and so does an animation that has not begun
            // yet.
            return truck == nullptr || !truck->InAnim;
        },
        maxSeconds);
}

GameDriver::Options GameDriver::PastTheTutorial(int level) {
    Options options;
    // The level is captured by value because the hook runs later, inside the driver's constructor,
    // when this call has already returned.
    options.beforeStart = [level] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
    };
    return options;
}
