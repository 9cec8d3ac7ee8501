// Test fixture of the level model tests: a throw-away preferences store, the real tables and a fresh
// GameMgr model.
#pragma once

#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"

#include <gtest/gtest.h>

class PuzzleFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::Resources::SetRoot(testsupport::AssetRoot());
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    static void TearDownTestSuite() { RefDataMgr::ClearAll(); }

    void SetUp() override {
        GameMgr::Instance().Init();
        GameDataMgr::Instance().Init();
    }

    // The player is at this level, as if it had been stored by earlier level-ups.
    void SetLevel(int level) {
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
        GameDataMgr::Instance().Init();
    }

    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
};
