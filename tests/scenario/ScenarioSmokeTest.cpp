// First contact: the game starts headless and a level can be started through the pointer.
#include "scenario/GameDriver.hpp"

#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"

#include <gtest/gtest.h>

TEST(ScenarioSmoke, StartsAndEntersALevel) {
    GameDriver game;
    EXPECT_EQ(game.State(), GameState::Main);
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(game.State(), GameState::Battle);
}
