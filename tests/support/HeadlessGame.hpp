// HeadlessGame: the base of every fixture that runs the game's code on a headless engine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/TestSupport.hpp"

namespace testsupport {

// Every component type of the engine and then of the game in the global registry, with the game layer's
// hooks: what the app registers at start-up, done once per test program.
void RegisterGameTypes();

// Each test starts as a fresh process of the game would: every component type registered (once per
// program), the game's process-wide state reset (ResetGame), the real assets as the asset root and a
// throw-away data folder with its own preferences; the log is captured. When the test ends the writes
// queued for its folder are finished and the state is reset again, while its scene still lives.
class HeadlessGame : public ::testing::Test {
protected:
    explicit HeadlessGame(float frameSeconds, glm::ivec2 screen = {540, 960});
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frames(int count);
    // Enough frames for that much game time to pass (rounded to whole frames, plus one).
    void Seconds(float seconds);
    [[nodiscard]] std::filesystem::path DataFile(std::string_view name) const { return dir.Path() / name; }

    const float frameSeconds;
    TempDir dir;
    platform::ScopedPrefs prefs{dir.Path()};
    platform::LogCapture log;
    platform::HeadlessBackend backend;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();

private:
    std::filesystem::path m_oldDataFolder;
};

}  // namespace testsupport
