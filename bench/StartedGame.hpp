// StartedGame: the whole game started headless for a benchmark, as the app starts a headless run, in a
// data folder of its own that goes with it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class Engine;
class HeadlessBackend;
class ScopedPrefs;
}  // namespace platform

namespace bench {

// Settings (seed 7, 1/60 s frames, the source tree's assets), data folder, preferences, asset root,
// component registration and the start scene with Launch; the constructor runs the first frame, which
// runs the start-up. What an earlier game in this process left in the pool and the window manager is
// cleared first, and the scene-side singletons let go of the scene when the game ends, so benchmarks can
// start one game after another in one process.
class StartedGame {
public:
    struct Options {
        // The saved level number to start on; the game's own default when unset.
        std::optional<int> level;
        // Marks the guided first level as done, so the main screen takes the player's input.
        bool pastTutorial = false;
    };

    explicit StartedGame(const Options& options);
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    platform::Engine& Engine() { return *m_engine; }
    void Frames(int count);

private:
    std::filesystem::path m_folder;
    std::unique_ptr<platform::ScopedPrefs> m_prefs;
    std::unique_ptr<platform::HeadlessBackend> m_backend;
    std::unique_ptr<platform::Engine> m_engine;
};

}  // namespace bench
