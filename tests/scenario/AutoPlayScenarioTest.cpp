// The bot plays the real game through the pointer: levels are started, won and collected.
#include "scenario/GameDriver.hpp"

#include "autoplay/AutoPlayer.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "puzzle/GameDataMgr.hpp"

#include <gtest/gtest.h>

#include <string>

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

// The bot finds everything through the game's own screen and touches the display: its taps and drags land
// on a tall phone, in a landscape window (the game in its centred column) and after a resize mid-level.
struct ShapeCase {
    const char* name;
    glm::ivec2 start;
    glm::ivec2 resizeTo;  // {0, 0}: no resize
};

class AutoPlayShapeScenario : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(AutoPlayShapeScenario, WinsALevelOfEightPlates) {
    const ShapeCase& c = GetParam();
    GameDriver::Options options;
    options.screenSize = c.start;
    // Seed 2 deals a level 19 the bot wins within the time; seed 1's board (as our own distributions
    // deal it) is one the bot does not finish in 240 s, whatever the screen.
    options.seed = 2;
    options.beforeStart = [] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 19);
    };
    GameDriver game(options);
    StartAutoPlay(game.Engine(), 1);
    ASSERT_TRUE(game.RunUntilState(GameState::Battle, 20.0f));
    if (c.resizeTo != glm::ivec2(0)) {
        game.RunSeconds(3.0f);
        game.Resize(c.resizeTo);
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.Log().Contains("autoplay: level 19 won in "); }, 240.0f));
    EXPECT_EQ(game.Log().Count("lost in"), 0u);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AutoPlayShapeScenario,
                         ::testing::Values(ShapeCase{"TallPhone432x960", {432, 960}, {0, 0}},
                                           ShapeCase{"Landscape1280x800", {1280, 800}, {0, 0}},
                                           ShapeCase{"ResizedToLandscape", {540, 960}, {1280, 800}}),
                         [](const auto& tested) { return std::string(tested.param.name); });
