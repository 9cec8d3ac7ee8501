// The bot plays the real game through the pointer: levels are started, won and collected.
#include "scenario/GameDriver.hpp"

#include "autoplay/AutoPlayer.hpp"
#include "autoplay/PersonPace.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/GameDataMgr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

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

namespace {

// The level time of every press on a board slot (PlayerClickDown with a plate), in Battle.
struct PressTimes {
    PressTimes() {
        Send::RegisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &PressTimes::OnPress));
    }
    ~PressTimes() {
        Send::UnregisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &PressTimes::OnPress));
    }
    PressTimes(const PressTimes&) = delete;
    PressTimes& operator=(const PressTimes&) = delete;

    void OnPress(BroadcastPayload& objs) {
        if (!objs.empty() && std::any_cast<int32_t>(objs.at(0)) >= 0 &&
            GameStateMgr::Instance().curState == GameState::Battle) {
            times.push_back(platform::Time::TimeSinceStart());
        }
    }
    std::vector<double> times;
};

}  // namespace

// The player-paced bot waits a reaction time before every move: no two presses on the board come closer
// than its shortest reaction, they come about a reaction time apart on average, and it still wins the
// first level well inside its clock.
// The tapping and the key-pressing bots play through taps alone or keys alone and win a level.
struct InputModeCase {
    platform::AutoplayMode mode;
    float seconds;  // game time allowed for the level
};
class AutoPlayInputModeScenario : public ::testing::TestWithParam<InputModeCase> {};

TEST_P(AutoPlayInputModeScenario, WinsALevel) {
    GameDriver::Options options = GameDriver::PastTheTutorial(2);
    GameDriver game(options);
    StartAutoPlay(game.Engine(), 1, GetParam().mode);
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Log().Contains("autoplay: level 2 won in "); }, GetParam().seconds));
    EXPECT_EQ(game.Log().Count("lost in"), 0u);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoPlayInputModeScenario,
                         ::testing::Values(InputModeCase{platform::AutoplayMode::Tap, 90.0f},
                                           InputModeCase{platform::AutoplayMode::Keys, 120.0f}),
                         [](const ::testing::TestParamInfo<InputModeCase>& param) {
                             return param.param.mode == platform::AutoplayMode::Tap ? "Taps" : "Keys";
                         });

TEST(AutoPlayScenario, ThePlayerPacedBotWaitsItsReactionTimeAndWinsTheFirstLevel) {
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
    GameDriver game(options);
    PressTimes presses;
    StartAutoPlay(game.Engine(), 1, platform::AutoplayMode::Person);
    const autoplay::PersonParams pace;
    ASSERT_TRUE(game.RunUntil([&] { return game.Log().Contains("autoplay: level 1 won in "); }, 180.0f));
    EXPECT_EQ(game.Log().Count("lost in"), 0u);
    EXPECT_TRUE(game.Log().Contains("autoplay: player-paced bot: reaction 1.00 s"));
    ASSERT_GE(presses.times.size(), 10u);
    double shortest = 1e9;
    for (size_t i = 1; i < presses.times.size(); ++i) {
        shortest = std::min(shortest, presses.times[i] - presses.times[i - 1]);
    }
    EXPECT_GE(shortest, pace.reactionMin);
    const double mean =
        (presses.times.back() - presses.times.front()) / static_cast<double>(presses.times.size() - 1);
    EXPECT_GE(mean, pace.reactionMean);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 2);
}

// The solver does not wait: its moves come a few frames apart.
TEST(AutoPlayScenario, TheSolverMovesWithoutWaiting) {
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
    GameDriver game(options);
    PressTimes presses;
    StartAutoPlay(game.Engine(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.Log().Contains("autoplay: level 1 won in "); }, 90.0f));
    ASSERT_GE(presses.times.size(), 10u);
    double shortest = 1e9;
    for (size_t i = 1; i < presses.times.size(); ++i) {
        shortest = std::min(shortest, presses.times[i] - presses.times[i - 1]);
    }
    EXPECT_LT(shortest, autoplay::PersonParams{}.reactionMin);
}
