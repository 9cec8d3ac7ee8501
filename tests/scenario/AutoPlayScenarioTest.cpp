// The bot plays the real game through the pointer: levels are started, won and collected.
#include "scenario/GameDriver.hpp"

#include "autoplay/AutoPlayer.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "puzzle/GameDataMgr.hpp"

#include <gtest/gtest.h>

TEST(AutoPlayScenario, WinsTheFirstLevelsAndLogsEachResult) {
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
    GameDriver game(options);
    StartAutoPlay(game.Engine(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.Log().Contains("autoplay: level 2 won in "); }, 90.0f));
    EXPECT_TRUE(game.Log().Contains("autoplay: level 1 won in "));
    EXPECT_EQ(game.Log().Count("lost in"), 0u);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 3);
    // The reward of level 2 is collected, the rating prompt answered, the ranking window looked at, and
    // level 3 is under way.
    EXPECT_TRUE(game.RunUntilState(GameState::Battle, 15.0f));
}
