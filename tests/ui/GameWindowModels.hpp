// What the game's windows need besides the window framework: the tables and the models they read when
// they open (their component types come with WindowFixture's HeadlessGame). Hold one in a fixture built
// on WindowFixture.
#pragma once

#include "economy/CurrencyMgr.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "tables/RefDataMgr.hpp"

namespace windowtest {

struct GameWindowModels {
    GameWindowModels() {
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
