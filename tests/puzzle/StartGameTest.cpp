// Starting and restarting an attempt (stock, allowance, clock, combo, the start animation), the
// new-fruit unlock after a victory and the level data's direct start.
#include "RulesFixture.hpp"

#include "platform/core/Log.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/LockMap.hpp"
#include "puzzle/UnlockFruitMgr.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rulestest::Msg;
using Slots4 = std::array<int32_t, 4>;

// Runs the attempt start, the restart, the new-fruit unlock and the direct start against the
// shared game singletons. SetUp moves the state from Battle, where the base fixture leaves it, to
// Main, so LaunchStep does not run the rules until a start reaches Battle. Tests that start an
// attempt fill the prop stock first, then step frames through the start animation.
class StartGameTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        GameStateMgr::Instance().curState = GameState::Main;
    }
    // Adds to the stock rather than setting it, in the same order as the arguments of
    // JustOneStartGame: freeze, prompt, reorder.
    void Stock(int freeze, int prompt, int reorder) {
        PropCtr<PropType>& stock = *GameDataMgr::Instance().propCtr;
        stock.Get(PropType::Freeze).Add(freeze);
        stock.Get(PropType::Prompt).Add(prompt);
        stock.Get(PropType::Reorder).Add(reorder);
    }
};

TEST_F(StartGameTest, StartingTakesThePropsFromTheStockAndResetsTheAttempt) {
    SetLevel(7);
    Stock(3, 2, 1);
    CurrencyMgr::Instance().SetGold(1234.0);
    // Leftovers of an earlier attempt: earnings, a combo of two and a nearly expired clock.
    // Without them the checks below would pass even if the start reset nothing.
    game.Gold = 900;
    game.Diamond = 90;
    game.ComboCTR->ComboAdd();
    game.ComboCTR->ComboAdd();
    game.timeCTR->StartTimeCount(5);
    messages.clear();

    game.JustOneStartGame(1, 2, 0);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Freeze", 0), 2);
    // The default of -1 tells a stored 0 from a key that was never written. Here 2 prompts in
    // stock minus 2 chosen leaves 0.
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Prompt", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Reorder", 0), 1);
    const std::map<PropType, int> chosen = {
        {PropType::Prompt, 2}, {PropType::Freeze, 1}, {PropType::Reorder, 0}};
    EXPECT_EQ(game.propNum, chosen);
    EXPECT_EQ(game.propNum_Init, chosen);
    EXPECT_EQ(game.Gold, 0);
    EXPECT_EQ(game.Diamond, 0);
    EXPECT_EQ(game.StartCurrentGold, 1234);
    EXPECT_EQ(game.timeCTR->Timer(), 240);
    EXPECT_EQ(game.timeCTR->MaxTime, 240);
    EXPECT_EQ(game.ComboCTR->Combo, 0);
    EXPECT_FLOAT_EQ(game.ComboCTR->ComboRate(), 1.0f);
    EXPECT_EQ(messages, (std::vector<Msg>{{SendType::CarRefreshFruit, {}}}));

    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameStartAnim);
    // 1.75 seconds are 7 quarter-second frames, still inside the animation; the eighth frame, at 2
    // seconds, switches to Battle.
    Seconds(1.75f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameStartAnim);
    EXPECT_EQ(game.timeCTR->Timer(), 240) << "the clock stands still during the start animation";
    Frames(1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
}

TEST_F(StartGameTest, ARestartPutsBackTheFirstLayoutStopsTheLockStepsAndRefillsTheAllowance) {
    SetLevel(3);
    Stock(0, 1, 1);
    Chessboard& board = *game.chessboard;
    board.SetEnablePlateNum(3);
    // Twelve entries fill three plates of four slots, with -1 for an empty slot. The lock map then
    // gives plate 2 a lock count of 1. This is the layout the restart must bring back.
    board.InitChessBoard({1, 1, 1, -1, 1, 2, -1, -1, 3, 3, -1, -1});
    const LockMap locks{{2, 1}};
    board.Lock(&locks);
    SetQueue({5, 6, 7, 8});
    game.JustOneStartGame(0, 1, 1);
    Seconds(2.0f);
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Battle);

    UseProp(PropType::Reorder);
    // Using the reorder prop spends the allowance of 1 and may rearrange the fruits, so a known
    // board is laid out again. SetBoard leaves no locks, hence the separate lock on plate 2.
    SetBoard({{1, 1, 1, -1}, {1, 2, -1, -1}, {3, 3, -1, -1}});
    board.plates[2].Lock(1);
    // Moves the 1 from plate 1 into the free slot of plate 0. That makes four of a kind, which
    // queues one unlock step; the restart must come while it is still waiting.
    Drag(1, 0, 0, 3);
    ASSERT_EQ(game.pendingUnlockSteps.size(), 1u);
    ASSERT_EQ(game.propNum[PropType::Reorder], 0);
    platform::LogCapture log;
    messages.clear();

    game.ReGame();
    EXPECT_EQ(log.Count("打断解锁的协程"), 1u);
    EXPECT_TRUE(game.pendingUnlockSteps.empty());
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], (Msg{SendType::ReGame, {}}));
    EXPECT_EQ(messages[1], (Msg{SendType::CarRefreshFruit, {}}));
    EXPECT_EQ(Slots(0), (Slots4{1, 1, 1, -1}));
    EXPECT_EQ(Slots(1), (Slots4{1, 2, -1, -1}));
    EXPECT_EQ(game.CarData->GetRemainFruitList(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(game.propNum[PropType::Reorder], 1);
    EXPECT_EQ(game.propNum[PropType::Prompt], 1);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Reorder", -1), 0) << "nothing more taken from the stock";

    Seconds(3.0f);
    // Had the queued step survived the restart, it would have lowered this count to 0 within the
    // twelve frames.
    EXPECT_EQ(board.plates[2].UnlockTime(), 1) << "the stopped step never ran";
    EXPECT_TRUE(Of(SendType::CarFruitMove).empty());
}

TEST_F(StartGameTest, EverySixthLevelWonShowsTheNewFruits) {
    struct Case {
        // The level already raised by the victory, so 7 means that level 6 was just won.
        int levelAfterRaise;
        std::optional<int> startIndex;
    };
    // With n as (level - 1) / 6, the window opens when the division is exact, at index 12 + 2 * (n
    // - 1): level 67 gives n = 11 and index 32.
    const Case cases[] = {{7, 12},           {13, 14},          {67, 32},
                          {8, std::nullopt}, {2, std::nullopt}, {6, std::nullopt}};
    std::optional<int> opened;
    UnlockFruitMgr& unlock = UnlockFruitMgr::Instance();
    // The callback holds a reference to a local variable while the manager is a singleton, so it
    // has to be cleared before the test returns.
    unlock.OpenNewFruitWindow = [&opened](int startIndex) { opened = startIndex; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelAfterRaise);
        SetLevel(c.levelAfterRaise);
        // Without the reset, an index from the previous case would hide a window that failed to
        // open.
        opened.reset();
        unlock.WhenVictory();
        EXPECT_EQ(opened, c.startIndex);
    }
    unlock.OpenNewFruitWindow = nullptr;
    SetLevel(7);
    unlock.WhenVictory();  // no window side: nothing happens
}

TEST_F(StartGameTest, TheLevelDataCanStartPlayDirectly) {
    GameDataMgr::Instance().GameStart();
    // SetUp left the state at Main and no frame has run, so GameStart itself must have switched
    // it, with no start animation between.
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
}

}  // namespace
