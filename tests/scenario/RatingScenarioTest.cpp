// The rating prompt through the pointer: after the second won level only, and its two answers.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/services/AnalyticsSink.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

// A slot holding -1 is empty, so this is a plate with no fruit on it. WinLevel uses it for plates
// 2 and 3, so that one box clears the whole board.
constexpr std::array<int, 4> kEmpty = {-1, -1, -1, -1};

// Each test calls Start first, since `game` is null until then, and then plays one level to its
// end with WinLevel or LoseLevel. Both helpers return void because the ASSERT macros can only be
// used in such functions.
class RatingScenario : public ::testing::Test {
protected:
    // A player past the guided first level, at that level.
    void Start(int level) {
        GameDriver::Options options;
        // The level is captured by value, so the callback doesn't depend on Start's parameter
        // still being alive. HasGuide at 1 keeps the tutorial away, whose dim layer and guided
        // input would refuse the taps and the drag below.
        options.beforeStart = [level] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
        };
        game = std::make_unique<GameDriver>(options);
    }

    // Plays the level to a win with one drag and collects: back on the main screen.
    void WinLevel() {
        ASSERT_TRUE(game->StartLevel());
        ASSERT_TRUE(game->RunUntilTruckIdle());
        // The three 5s on plate 0 lack only the one in slot 0 of plate 1. Dragging it to plate 0,
        // slot 3 makes four of a kind, and with no other fruit left the level is won.
        game->ArrangeBoard({{5, 5, 5, -1}, {5, -1, -1, -1}, kEmpty, kEmpty}, {}, {});
        ASSERT_TRUE(game->Drag(1, 0, 0, 3));
        ASSERT_TRUE(game->RunUntilState(GameState::GameVictory, 5.0f));
        ASSERT_TRUE(game->Tap("VictoryWindow", "imgBG/btnCollect"));
        ASSERT_EQ(game->State(), GameState::Main);
        // Half a second on the main screen gives the prompt time to open, so a closed window
        // afterwards means that it was not asked for.
        game->RunSeconds(0.5f);
    }

    void LoseLevel() {
        ASSERT_TRUE(game->StartLevel());
        // Starting the countdown again from 1 lets the level run out of time almost at once,
        // instead of playing through its full clock.
        game->Game().timeCTR->StartTimeCount(1);
        ASSERT_TRUE(game->RunUntilState(GameState::GameOver, 4.0f));
        ASSERT_TRUE(game->Tap("FailWindow", "imgBG/btnYes"));
        ASSERT_TRUE(game->RunUntilState(GameState::Main, 2.0f));
        game->RunSeconds(0.5f);
    }

    [[nodiscard]] bool RateOpen() const { return autoplay::WindowOpen("RateWindow"); }

    // Lines of analytics.jsonl that the store bridge wrote.
    [[nodiscard]] int StoreLines() const {
        const std::string bytes =
            testsupport::ReadRaw(game->DataDir() / std::string(platform::AnalyticsSink::FileName));
        int count = 0;
        // Each search starts one character after the previous match, so every occurrence counts
        // once. A file without the text gives 0.
        for (size_t at = bytes.find("\"service\":\"store\""); at != std::string::npos;
             at = bytes.find("\"service\":\"store\"", at + 1)) {
            ++count;
        }
        return count;
    }

    std::unique_ptr<GameDriver> game;
};

// Winning level 2 moves the level counter to 3, the one value in these tests at which the prompt
// opens.
TEST_F(RatingScenario, OpensAfterTheSecondWonLevelAndNoClosesItWithNothingRecorded) {
    Start(2);
    WinLevel();
    ASSERT_TRUE(RateOpen());
    ASSERT_TRUE(game->Tap("RateWindow", "imgBG/button/btnNo"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(RateOpen());
    EXPECT_EQ(StoreLines(), 0);
    EXPECT_FALSE(game->Log().Contains("StoreRating"));
}

TEST_F(RatingScenario, YesRecordsTheRequestForTheStoreAndOpensNothingHeadless) {
    Start(2);
    WinLevel();
    ASSERT_TRUE(game->Tap("RateWindow", "imgBG/button/btnYes"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(RateOpen());
    EXPECT_EQ(StoreLines(), 1);
    // The request is still written to the analytics file, which is how a headless run shows that
    // Yes was taken.
    EXPECT_FALSE(game->Log().Contains("opened the rating page"));
}

// The counter after the win: 2 (first level won) and 4 (third) ask nothing.
class RatingOtherLevels : public RatingScenario, public ::testing::WithParamInterface<int> {};

TEST_P(RatingOtherLevels, AWinThereAsksNothing) {
    Start(GetParam());
    WinLevel();
    EXPECT_FALSE(RateOpen());
}

// These are the levels played, one on either side of level 2, so the prompt is shown to come
// neither early nor late.
INSTANTIATE_TEST_SUITE_P(Levels, RatingOtherLevels, ::testing::Values(1, 3));

// The counter already stands at 3 here, the value that brings the prompt after a win. This shows
// that the value alone is not enough: the level just played must have been won.
TEST_F(RatingScenario, ADefeatAtTheRatingLevelAsksNothing) {
    Start(3);
    LoseLevel();
    EXPECT_FALSE(RateOpen());
}

}  // namespace
