/*
 * Sets up and takes down the process-wide state around each headless test, and steps its engine by
 * whole frames. The constructor body runs once the engine exists, and the destructor body while it
 * still does, so both resets happen with a live scene.
 */
#include "support/HeadlessGame.hpp"

#include "game/GameComponents.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/Storage.hpp"
#include "support/GameReset.hpp"

namespace testsupport {

void RegisterGameTypes() {
    // The static's initialiser runs once, so later fixtures register nothing twice.
    static const bool registered = [] {
        RegisterEngineTypes();
        RegisterGameComponents(platform::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
}

HeadlessGame::HeadlessGame(float frameSeconds_, glm::ivec2 screen)
    : frameSeconds(frameSeconds_),
      backend(platform::HeadlessOptions{screen, frameSeconds_}),
      engine(backend) {
    ResetGame();
    RegisterGameTypes();
    platform::Resources::SetRoot(AssetRoot());
    // Kept so that the destructor can put the earlier folder back.
    m_oldDataFolder = platform::Storage::DataFolder();
    platform::Storage::SetDataFolder(dir.Path());
}

HeadlessGame::~HeadlessGame() {
    // The writes still queued for this test's folder land before the folder goes.
    platform::BackgroundSync::Finish();
    ResetGame();
    platform::Resources::SetRoot(AssetRoot());
    platform::Storage::SetDataFolder(m_oldDataFolder);
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine.Frame();
    }
}

void HeadlessGame::Seconds(float seconds) {
    // With 0.05 s frames, 0.2 s gives 4 + 1 = 5 frames.
    Frames(static_cast<int>(seconds / frameSeconds + 0.5f) + 1);
}

}  // namespace testsupport
