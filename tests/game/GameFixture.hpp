// Test fixture of the start-up and state tests: the whole game started headless as the app starts it
// (HeadlessGame: real assets and tables, every game component type, a throw-away data folder and
// preferences), with quarter-second frames.
#pragma once

#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "game/Launch.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/HeadlessGame.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

class GameFixture : public testsupport::HeadlessGame {
protected:
    static constexpr float kFrameSeconds = 0.25f;

    GameFixture() : HeadlessGame(kFrameSeconds) {}

    // The start scene; its first frame runs the start-up.
    void Start() {
        launch = &Launch::CreateStartScene(scene);
        engine.Frame();
    }

    Launch* launch = nullptr;
};
