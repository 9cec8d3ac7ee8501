// Test fixture of the start-up and state tests: the whole game started headless as the app starts it
// (real assets and tables, every game component type, a throw-away data folder and preferences), with
// quarter-second frames.
#pragma once

#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "support/GameReset.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <filesystem>

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.25f;

    static void RegisterOnce() {
        static bool done = false;
        if (done) {
            return;
        }
        done = true;
        // As the app does: the engine's types, then the game's.
        platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
        platform::RegisterPlatformComponents(registry);
        RegisterGameComponents(registry);
    }

    GameFixture() {
        // As a fresh process finds it: no manager, subscriber, pooled object, window or table.
        testsupport::ResetGame();
        RegisterOnce();
        platform::Resources::SetRoot(testsupport::AssetRoot());
        platform::Storage::SetDataFolder(dir.Path());
    }
    ~GameFixture() override {
        // While this test's scene is still alive, so the managers' views let go of it cleanly.
        testsupport::ResetGame();
    }

    // The start scene; its first frame runs the start-up.
    void Start() {
        launch = &Launch::CreateStartScene(scene);
        engine.Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
        }
    }
    [[nodiscard]] std::filesystem::path DataFile(const char* name) const { return dir.Path() / name; }

    testsupport::TempDir dir;
    platform::ScopedPrefs prefs{dir.Path()};
    platform::LogCapture log;
    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, kFrameSeconds}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();
    Launch* launch = nullptr;
};
