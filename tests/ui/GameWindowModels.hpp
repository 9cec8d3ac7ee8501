// What the game's windows need besides the window framework: their component types, the tables, and
// the models they read when they open. Hold one in a fixture built on WindowFixture.
#pragma once

#include "economy/CurrencyMgr.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "rating/RateWindow.hpp"
#include "tables/RefDataMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/main/MainWindowComponents.hpp"

namespace windowtest {

struct GameWindowModels {
    GameWindowModels() {
        // Several test files register these; a program running them all registers them once.
        platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
        if (!registry.Contains("MainWindow")) {
            RegisterMainWindowComponents(registry);
        }
        if (!registry.Contains("StartWindow")) {
            RegisterLevelWindowComponents(registry);
        }
        if (!registry.Contains("GuideWindow")) {
            RegisterGuideComponents(registry);
        }
        if (!registry.Contains("RateWindow")) {
            RegisterRatingComponents(registry);
        }
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        CurrencyMgr::Instance().Init();
        GameDataMgr::Instance().Init();
        GameMgr::Instance().Init();
    }
    ~GameWindowModels() {
        GameMgr::Instance().ClearMsg();
        RefDataMgr::ClearAll();
    }
    GameWindowModels(const GameWindowModels&) = delete;
    GameWindowModels& operator=(const GameWindowModels&) = delete;
};

}  // namespace windowtest
