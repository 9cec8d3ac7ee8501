// Test fixture of the start-up and state tests: the whole game started headless as the app starts it
// (real assets and tables, every game component type, a throw-away data folder and preferences), with
// quarter-second frames.
#pragma once

#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/CrashCatcher.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/EventSystem.hpp"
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
        RegisterOnce();
        platform::Resources::SetRoot(testsupport::AssetRoot());
        platform::Storage::SetDataFolder(dir.Path());
        platform::KillAllTweens();
        platform::EventSystem::Reset();
        WindowMgr::Instance().Clear();
        // The pool's idle objects and borrowed templates belong to the last test's scene.
        ObjectPool::Instance().Clear();
        RefDataMgr::ClearAll();
        // As in a fresh process: the gate opens on the first frame.
        TimeUpdateGapMgr::Instance().timer = 1.0f;
    }
    ~GameFixture() override {
        // The started game's managers and views subscribed to the bus; later tests start from a quiet one.
        Send::Instance().broadcastTable = BroadcastTable<SendType>{};
        platform::KillAllTweens();
        platform::EventSystem::Reset();
        platform::Time::SetTimeScale(1.0f);
        platform::CrashCatcher::Uninstall();
        WindowMgr::Instance().Clear();
        ObjectPool::Instance().Clear();
        RefDataMgr::ClearAll();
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
