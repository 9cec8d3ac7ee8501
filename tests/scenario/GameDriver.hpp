// GameDriver: the whole game started headless with the real assets in a throw-away data folder, played
// through the pointer by a test.
#pragma once

#include "autoplay/PointerDriver.hpp"
#include "frame/GameState.hpp"
#include "platform/core/Log.hpp"
#include "support/TestSupport.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class HeadlessBackend;
class HouseAdNetwork;
class ScopedPrefs;
}  // namespace platform
class GameMgr;

// Set up as the app sets up a headless run (settings, data folder, preferences, asset root, seed,
// component registration, the start scene with Launch), then stepped frame by frame at a fixed 1/60 s.
// Every process-wide singleton is reset when a driver is made and again when it goes
// (testsupport::ResetGame), so each driver starts as a fresh process would. The log is captured from
// construction on.
class GameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    struct Options {
        uint64_t seed = 1;
        // Preferences written before the game starts (for example the level counter "CurLV").
        std::function<void()> beforeStart;
        // Reuse this data folder instead of a fresh one (a restart of an earlier run).
        std::filesystem::path dataDir;
        // The run's consent setting: "" (not asked, as headless runs), "ask", "obtained", "declined".
        std::string consent;
        // The house advert network answers every load with a failure.
        bool advertsFail = false;
        // Frames keep to the wall clock (for runs whose sound is written to a file as it plays).
        bool realTime = false;
        // Called after each frame (for example to note how far the sound output has got).
        std::function<void()> afterFrame;
        // The display, pixels (a wide one plays in its 3:4 column).
        glm::ivec2 screenSize{540, 960};
    };

    // Options for a player past the guided first level whose next level is level.
    static Options PastTheTutorial(int level);

    GameDriver();
    explicit GameDriver(Options options);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    void RunFrames(int frames);
    void RunSeconds(float seconds);
    // Frames until the condition holds (checked after each frame); false after maxSeconds.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds);
    // Until the game is in that state; false after maxSeconds.
    bool RunUntilState(GameState state, float maxSeconds = 10.0f);

    // A tap on the window's control at its current screen position, played through the pointer; false
    // when the control is not on screen (or its window not open) within a second.
    bool Tap(std::string_view window, std::string_view path);
    // Press on a board slot, move over a few frames, release over another slot.
    bool Drag(int fromPlate, int fromSlot, int toPlate, int toSlot);
    // Taps at a screen point.
    void TapAt(glm::vec2 point);
    // Press at one screen point, move over frames, release at another.
    void DragAt(glm::vec2 from, glm::vec2 to, int frames = autoplay::PointerDriver::kDragFrames);

    // The window changes size (from the next frame on).
    void Resize(glm::ivec2 screenSize);

    [[nodiscard]] GameState State() const;
    [[nodiscard]] GameMgr& Game() const;
    [[nodiscard]] const std::filesystem::path& DataDir() const { return m_dataDir; }
    [[nodiscard]] platform::LogCapture& Log() { return m_log; }
    [[nodiscard]] platform::Engine& Engine() { return *m_engine; }
    // The house advert network of this run (nullptr when another network is installed).
    [[nodiscard]] platform::HouseAdNetwork* HouseAds() const;
    // Writes what the game writes when it loses focus (preferences, leaderboard files).
    void LoseFocus();

    // Tap Start, then start in the level-start window, and run into Battle.
    bool StartLevel();
    // Lays out the running level: the plates in play (4 entries each, -1 empty), their lock counters
    // (missing entries 0) and the truck queue, then lets the views redraw. Only the start of a scenario
    // is set this way; everything after it goes through the pointer.
    void ArrangeBoard(const std::vector<std::array<int, 4>>& plates, const std::vector<int>& locks,
                      const std::vector<int>& truck);
    // Runs until the truck has finished driving or delivering.
    bool RunUntilTruckIdle(float maxSeconds = 5.0f);

private:
    void PlayFinger();

    platform::LogCapture m_log;
    std::unique_ptr<testsupport::TempDir> m_tempDir;
    std::filesystem::path m_dataDir;
    std::unique_ptr<platform::ScopedPrefs> m_prefs;
    std::unique_ptr<platform::HeadlessBackend> m_backend;
    std::unique_ptr<platform::Engine> m_engine;
    autoplay::PointerDriver m_finger;
    std::function<void()> m_afterFrame;
};
