// The state machine on the started game: what each state opens, which input state it leaves, the HUD
// layout, the rating message on the way back from a victory, and the delayed start of play.
#include "frame/GameStateMgr.hpp"

#include "GameFixture.hpp"
#include "frame/BroadcastCallBack.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Send.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "ui/VictoryWindow.hpp"
#include "ui/main/MainWindow.hpp"
#include "ui/main/TopWindow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The windows the state machine opens itself.
const char* const kStateWindows[] = {"LoadingWindow", "MainWindow", "TopWindow", "FailWindow",
                                     "VictoryWindow"};

// One row of the state table: the state to enter from Main and what must hold right after the
// switch.
struct EntryCase {
    const char* name;
    GameState state;
    // Holds only names from kStateWindows; other open windows are filtered out before the
    // comparison.
    std::set<std::string> open;
    // The input state after the switch from Main (which leaves BlockInput).
    PlayerInputEnum input;
    // The layouts of the main window and the top bar, when the state sets them.
    bool mainInBattle;
    // Both layout flags are compared only when their window is in open. For GameOver, mainInBattle
    // is therefore just a filler, while topInBattle is checked.
    bool topInBattle;
};

// GoogleTest finds this by argument type and prints the case name in messages instead of the bytes
// of the struct.
void PrintTo(const EntryCase& entry, std::ostream* out) {
    *out << entry.name;
}

class GameStateMgrTest : public GameFixture {
protected:
    // The start-up runs within Start and leaves the game in Main, which the tests take as their
    // previous state.
    void SetUp() override { Start(); }

    // Narrows the window manager's open list to the state machine's own windows. The set makes the
    // result independent of the order in which they were opened.
    std::set<std::string> OpenStateWindows() const {
        std::set<std::string> open;
        for (const std::string& name : WindowMgr::Instance().openList) {
            if (std::find(std::begin(kStateWindows), std::end(kStateWindows), name) !=
                std::end(kStateWindows)) {
                open.insert(name);
            }
        }
        return open;
    }
    // CurState gives a pointer and not an enum value, so the value is found by comparing that
    // pointer with each registered state. If none matches, the test is marked as failed and
    // BlockInput is returned only because some value must be; the failure stands even where
    // BlockInput was expected.
    PlayerInputEnum InputState() const {
        PlayerInputMgr& input = PlayerInputMgr::Instance();
        for (const auto& [value, state] : input.LogState) {
            if (state.get() == input.CurState()) {
                return value;
            }
        }
        ADD_FAILURE() << "no registered input state on top";
        return PlayerInputEnum::BlockInput;
    }
    GameStateMgr& states = GameStateMgr::Instance();
};

class StateEntry : public GameStateMgrTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StateEntry, OpensItsWindowsAndSetsInputAndLayout) {
    const EntryCase& entry = GetParam();
    // The layouts start opposite to what the state must leave.
    MainWindow::Instance()->inBattle = !entry.mainInBattle;
    // Starting from the opposite value means that a switch which never touches the layout fails:
    // for Battle the flag begins as false and must become true.
    TopWindow::Instance()->inBattle = !entry.topInBattle;

    states.SwitchState(entry.state);

    EXPECT_EQ(states.curState, entry.state);
    // This holds for the "Main" row too, where the state entered and the state left are the same.
    EXPECT_EQ(states.preState, GameState::Main);
    EXPECT_EQ(OpenStateWindows(), entry.open);
    EXPECT_EQ(InputState(), entry.input);
    // A state that closes the window need not set its layout, so the flag is then left unchecked.
    if (entry.open.count("MainWindow") != 0) {
        EXPECT_EQ(MainWindow::Instance()->inBattle, entry.mainInBattle);
    }
    if (entry.open.count("TopWindow") != 0) {
        EXPECT_EQ(TopWindow::Instance()->inBattle, entry.topInBattle);
    }
}

// The last argument names each test after its row, as in
// States/StateEntry.OpensItsWindowsAndSetsInputAndLayout/Battle. The names must therefore be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    States, StateEntry,
    ::testing::Values(
        EntryCase{
            "Main", GameState::Main, {"MainWindow", "TopWindow"}, PlayerInputEnum::BlockInput, false, false},
        EntryCase{"GameStartAnim",
                  GameState::GameStartAnim,
                  {"MainWindow", "TopWindow"},
                  PlayerInputEnum::BlockInput,
                  true,
                  true},
        EntryCase{
            "Battle", GameState::Battle, {"MainWindow", "TopWindow"}, PlayerInputEnum::GameState, true, true},
        EntryCase{"GameOver",
                  GameState::GameOver,
                  {"TopWindow", "FailWindow"},
                  PlayerInputEnum::BlockInput,
                  false,
                  false},
        EntryCase{"GameVictory",
                  GameState::GameVictory,
                  {"TopWindow", "VictoryWindow"},
                  PlayerInputEnum::BlockInput,
                  false,
                  false},
        EntryCase{
            "Loading", GameState::Loading, {"LoadingWindow"}, PlayerInputEnum::BlockInput, false, false},
        EntryCase{"None", GameState::None, {}, PlayerInputEnum::BlockInput, false, false}),
    [](const ::testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

TEST_F(GameStateMgrTest, SwitchingToTheCurrentStateLogsAndRunsItsEntryAgain) {
    // Zeroed by hand so that a rebuilt board shows: the count can be above 0 again only if the
    // entry of Main has run.
    GameMgr::Instance().chessboard->enablePlateNum = 0;
    states.SwitchState(GameState::Main);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(states.preState, GameState::Main);
    EXPECT_GT(GameMgr::Instance().chessboard->enablePlateNum, 0) << "the board was built again";
    EXPECT_EQ(OpenStateWindows(), (std::set<std::string>{"MainWindow", "TopWindow"}));
}

TEST_F(GameStateMgrTest, AnUndefinedStateIsLoggedAndLeavesEveryWindowClosed) {
    // The cast makes a value that the state machine has no entry for. The switch is not refused or
    // rolled back: curState takes the value, and the windows of Main are closed.
    auto undefined = static_cast<GameState>(9);
    states.SwitchState(undefined);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Undefined:GameState(9)"));
    EXPECT_EQ(states.curState, undefined);
    EXPECT_EQ(states.preState, GameState::Main);
    EXPECT_TRUE(OpenStateWindows().empty());
}

// ShowRate goes out only on the way from a victory back to the menu, and before the board is redrawn.
TEST_F(GameStateMgrTest, OnlyTheReturnFromAVictorySendsShowRateBeforeTheBoardRedraw) {
    // Both handlers append to this one list, so it shows the order between the two messages and
    // not just that each was sent.
    std::vector<SendType> sent;
    struct Recorder {
        std::vector<SendType>* sent;
        void OnShowRate(BroadcastPayload&) { sent->push_back(SendType::ShowRate); }
        void OnRedraw(BroadcastPayload&) { sent->push_back(SendType::ChessboardAllChange); }
    } recorder{&sent};
    Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack(&recorder, &Recorder::OnShowRate));
    Send::RegisterMsg(SendType::ChessboardAllChange, BroadcastCallBack(&recorder, &Recorder::OnRedraw));

    for (GameState from : {GameState::GameOver, GameState::Battle, GameState::GameStartAnim}) {
        states.SwitchState(from);
        // Cleared after the switch away from Main, so that only messages of the way back are
        // compared.
        sent.clear();
        states.SwitchState(GameState::Main);
        EXPECT_EQ(sent, std::vector<SendType>{SendType::ChessboardAllChange}) << GameStateName(from);
    }
    states.SwitchState(GameState::GameVictory);
    sent.clear();
    states.SwitchState(GameState::Main);
    EXPECT_EQ(sent, (std::vector<SendType>{SendType::ShowRate, SendType::ChessboardAllChange}));

    // The callback is built anew from the same object and method to name the registration. The
    // recorder is a local, so both must be removed before the test returns, or a later message
    // would reach a dead object.
    Send::UnregisterMsg(SendType::ShowRate, BroadcastCallBack(&recorder, &Recorder::OnShowRate));
    Send::UnregisterMsg(SendType::ChessboardAllChange, BroadcastCallBack(&recorder, &Recorder::OnRedraw));
}

// Play begins 2 s after the start animation began, whatever switch came in between.
TEST_F(GameStateMgrTest, TheDelayedStartOfPlayIsNeverCancelled) {
    // The two runs differ only in whether the menu is entered again halfway through the delay.
    struct Case {
        const char* name;
        bool switchBack;
    };
    for (const Case& c : {Case{"straight", false}, Case{"back to the menu after 1 s", true}}) {
        SCOPED_TRACE(c.name);
        // The second run begins in Battle, where the first one ended, so it has to be brought back
        // to the menu first.
        states.SwitchState(GameState::Main);
        // A running clock, so the rules do not end the level at once when play begins.
        GameMgr::Instance().timeCTR->StartTimeCount(100);
        states.SwitchState(GameState::GameStartAnim);
        // Four frames of 0.25 s make 1 s. The three below bring it to 1.75 s, still short of the 2
        // s, and the last two to 2.25 s, just past it.
        Frames(4);
        if (c.switchBack) {
            states.SwitchState(GameState::Main);
        }
        Frames(3);
        EXPECT_NE(states.curState, GameState::Battle) << "too early at 1.75 s";
        Frames(2);
        // In the second run the state was Main until now, so the pending start moves the game into
        // Battle even from the menu.
        EXPECT_EQ(states.curState, GameState::Battle);
        EXPECT_EQ(InputState(), PlayerInputEnum::GameState);
    }
}

TEST_F(GameStateMgrTest, AVictoryHandsTheLevelsWinningsToTheVictoryWindow) {
    GameMgr& game = GameMgr::Instance();
    game.Gold = 300;
    game.Diamond = 20;
    // Must not enter the result: LogGold is expected to be 300, not 1300.
    game.StartCurrentGold = 1000;
    states.SwitchState(GameState::GameVictory);
    VictoryWindow* victory = VictoryWindow::Instance();
    // Fatal, because the window is dereferenced right after.
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->LogGold, 300);
    EXPECT_EQ(victory->LogDiamond, 20);
}

TEST_F(GameStateMgrTest, TheRulesStepRunsOnlyInBattle) {
    GameMgr& game = GameMgr::Instance();
    // Keeps the level clock running, so that the rules do not end the level once Battle is
    // entered.
    game.timeCTR->StartTimeCount(100);
    game.UsePromptPropCD = 5.0f;
    // A full second passes in the menu; a rules step that ran here would already have lowered the
    // value to 4.
    Frames(4);
    EXPECT_FLOAT_EQ(game.UsePromptPropCD, 5.0f) << "the menu steps no rules";
    states.SwitchState(GameState::Battle);
    // Four battle frames take off 4 * 0.25 = 1, from 5 to 4. Two steps in a frame would leave 3.
    Frames(4);
    EXPECT_FLOAT_EQ(game.UsePromptPropCD, 4.0f) << "one step per frame of a quarter second";
}

}  // namespace
