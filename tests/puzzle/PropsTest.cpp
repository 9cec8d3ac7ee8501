// The props in a level: the allowance, the hint (choice, cool-down, refund, lock step, an emptied board),
// the freeze and the reorder (fruit counts, locks, empty slots, the queue growing to take every fruit).
#include "RulesFixture.hpp"

#include "puzzle/GameDataMgr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using rulestest::Msg;
using Slots4 = std::array<int32_t, 4>;

// Sets up a board and a truck queue, uses a prop or reorders directly, and reads the outcome from
// the published messages, the prop counts, the board and the clock. Time moves only when a test
// advances it, so what happens after a hint (the lock step, the end of the cool-down, the win) is
// checked at exact moments. Messages pile up in one list, so tests that loop over cases clear it
// before each use. Expected counts build on the allowance given before each test.
constexpr int kPrompt = static_cast<int>(PropType::Prompt);

class PropsTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        game.propNum = {{PropType::Prompt, 3}, {PropType::Freeze, 2}, {PropType::Reorder, 2}};
    }

    // Counts only the plates in play; locked plates among them count too, and empty plates beyond
    // EnablePlateNum do not.
    int EmptyBoardSlots() const {
        int empties = 0;
        for (int i = 0; i < game.chessboard->EnablePlateNum(); ++i) {
            empties += static_cast<int>(
                std::count_if(Slots(i).begin(), Slots(i).end(), [](int f) { return f < 0; }));
        }
        return empties;
    }
};

TEST_F(PropsTest, PropsWorkOnlyInPlay) {
    for (GameState state :
         {GameState::Main, GameState::GameStartAnim, GameState::GameOver, GameState::GameVictory}) {
        GameStateMgr::Instance().curState = state;
        UseProp(PropType::Freeze);
    }
    // No message at all means the prop was refused before being charged, unlike a refused hint,
    // which is charged and refunded with two messages.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(game.propNum[PropType::Freeze], 2);
    EXPECT_EQ(game.timeCTR->freezeTimer, 0);
}

TEST_F(PropsTest, AFreezeHoldsTheClockForTenSecondsAndCostsOne) {
    game.timeCTR->StartTimeCount(100);
    UseProp(PropType::Freeze);
    EXPECT_EQ(game.propNum[PropType::Freeze], 1);
    EXPECT_EQ(messages, (std::vector<Msg>{{SendType::PropNumChange, {static_cast<int>(PropType::Freeze)}},
                                          {SendType::TimeFreezeChange, {1}}}));
    // The clock stands at 100 for all ten seconds; the eleventh is the first to count, giving 99.
    Seconds(10.0f);
    EXPECT_EQ(game.timeCTR->Timer(), 100);
    Seconds(1.0f);
    EXPECT_EQ(game.timeCTR->Timer(), 99);
    EXPECT_EQ(Of(SendType::TimeFreezeChange).back(), (Msg{SendType::TimeFreezeChange, {0}}));
}

struct HintCase {
    const char* name;
    std::vector<Slots4> board;
    int lockedPlate;  // -1: none
    int chosen;       // -1: refused
};

// Types are met plate by plate, slot by slot. In the third case 3 occurs six times and 8 four
// times, yet 8 is chosen because it is met later. In the fourth there are four 5s, but one lies on
// the locked plate, so three remain and the hint is refused. In the last the six empty slots would
// be enough if -1 counted as a type.
TEST_F(PropsTest, TheHintPacksTheLastTypeMetThatHasFourOnUnlockedPlates) {
    const HintCase cases[] = {
        {"only one type has four", {{5, 7, 7, -1}, {7, 5, 5, 5}}, -1, 5},
        {"two qualify: the one met later", {{7, 5, 7, 5}, {7, 5, 7, 5}}, -1, 5},
        {"met later wins whatever its count", {{3, 3, 3, 3}, {3, 3, 8, 8}, {8, 8, -1, -1}}, -1, 8},
        {"a locked plate is not counted", {{5, 5, 5, -1}, {5, 2, 2, 2}}, 1, -1},
        {"empties never qualify", {{-1, -1, -1, -1}, {1, 2, -1, -1}}, -1, -1},
    };
    std::vector<std::string> tips;
    game.ShowTip = [&tips](std::string_view text) { tips.emplace_back(text); };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        tips.clear();
        SetBoard(c.board);
        if (c.lockedPlate >= 0) {
            game.chessboard->plates[static_cast<size_t>(c.lockedPlate)].Lock(2);
        }
        game.propNum[PropType::Prompt] = 3;
        // The game is shared by all cases: without this reset the cool-down left by one successful
        // hint would refuse the next case's hint.
        game.UsePromptPropCD = 0.0f;
        game.Gold = 0;
        messages.clear();
        UseProp(PropType::Prompt);
        const std::vector<Msg> hints = Of(SendType::PropBoxFruit);
        if (c.chosen < 0) {
            EXPECT_TRUE(hints.empty());
            EXPECT_EQ(game.propNum[PropType::Prompt], 3) << "refunded";
            // Two messages, one for the charge and one for the refund, so a view following them
            // ends on the unchanged count.
            EXPECT_EQ(Of(SendType::PropNumChange), (std::vector<Msg>{{SendType::PropNumChange, {kPrompt}},
                                                                     {SendType::PropNumChange, {kPrompt}}}));
            EXPECT_FLOAT_EQ(game.UsePromptPropCD, 0.0f) << "a refused hint starts no cool-down";
            EXPECT_EQ(tips, (std::vector<std::string>{"No kind can be packed yet"}));
            continue;
        }
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints[0].ints[1], c.chosen);
        EXPECT_EQ(hints[0].ints[2], 100);
        EXPECT_EQ(game.Gold, 100);
        EXPECT_EQ(game.propNum[PropType::Prompt], 2);
        // Four fruits leave at once, so a type present in multiples of four stays that way; here
        // all four are gone and the remainder is 0.
        EXPECT_EQ(LevelFruitCounts()[c.chosen] % 4, 0);
        EXPECT_FLOAT_EQ(game.UsePromptPropCD, 5.0f);
    }
}

TEST_F(PropsTest, TheHintTakesFourButListsEveryPositionAndNeitherRefillsNorAdvancesTheCombo) {
    SetBoard({{4, 4, 4, 4}, {2, 4, -1, 4}, {4, 4, 3, -1}, {9, 9, -1, -1}});
    SetQueue({6, 6, 6, 6});
    UseProp(PropType::Prompt);
    // Pairs of plate and slot. All eight 4s are listed, but only the first four, those of plate 0,
    // are taken.
    EXPECT_EQ(lastHintPositions,
              (std::vector<glm::ivec2>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}, {2, 0}, {2, 1}}));
    EXPECT_EQ(Slots(0), (Slots4{-1, -1, -1, -1}));
    EXPECT_EQ(Slots(1), (Slots4{2, 4, -1, 4}));
    EXPECT_EQ(Slots(2), (Slots4{4, 4, 3, -1}));
    EXPECT_EQ(game.ComboCTR->Combo, 0);
    // Long enough to pass both the one-second step and the three-second end check. A plate emptied
    // by a drag would have been refilled by then, but plate 0 stays empty although the queue holds
    // a full crate.
    Seconds(4.0f);
    EXPECT_TRUE(Of(SendType::CarFruitMove).empty());
    EXPECT_EQ(game.CarData->HasBoxNum, 0);
}

TEST_F(PropsTest, ASecondHintWithinFiveSecondsIsRefundedAndTheLocksStepOnceAfterTheFirst) {
    std::vector<std::string> tips;
    game.ShowTip = [&tips](std::string_view text) { tips.emplace_back(text); };
    // The first hint takes the 5s, the type met last, which leaves the 4s for the second.
    SetBoard({{4, 4, 4, 4}, {5, 5, 5, 5}, {8, -1, -1, -1}});
    game.chessboard->plates[2].Lock(2);
    UseProp(PropType::Prompt);
    EXPECT_TRUE(tips.empty());
    ASSERT_EQ(Of(SendType::PropBoxFruit).size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Of(SendType::PlateLockChange), (std::vector<Msg>{{SendType::PlateLockChange, {2}}}));
    EXPECT_EQ(game.chessboard->plates[2].UnlockTime(), 1);

    // One second has already passed, so this press comes four seconds after the first hint.
    Seconds(3.0f);
    UseProp(PropType::Prompt);
    EXPECT_EQ(Of(SendType::PropBoxFruit).size(), 1u) << "inside the cool-down";
    EXPECT_EQ(tips, (std::vector<std::string>{"The channel has a 5 second CD"}));
    EXPECT_EQ(game.propNum[PropType::Prompt], 2);
    EXPECT_EQ(Slots(0), (Slots4{4, 4, 4, 4}));

    // Exactly five seconds after the first hint: the end of the cool-down already allows the next
    // one.
    Seconds(1.0f);
    UseProp(PropType::Prompt);
    EXPECT_EQ(Of(SendType::PropBoxFruit).size(), 2u) << "five seconds of play later";
    EXPECT_EQ(game.propNum[PropType::Prompt], 1);
}

TEST_F(PropsTest, AHintThatEmptiesTheBoardWinsThreeSecondsLater) {
    SetBoard({{4, 4, -1, -1}, {4, 4, -1, -1}});
    UseProp(PropType::Prompt);
    ASSERT_TRUE(game.chessboard->isEmpty());
    // One frame is a quarter of a second, so the win must come in the frame that completes the
    // third second, not before.
    Seconds(2.75f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    Frames(1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameVictory);
    EXPECT_EQ(Of(SendType::Victory), (std::vector<Msg>{{SendType::Victory, {2}}}));
}

struct ReorderCase {
    const char* name;
    std::vector<Slots4> board;
    std::vector<int> queue;
    int deliveries;    // crates already pushed (their fruits are gone from the level)
    bool alwaysGrows;  // no empty anywhere: the board's two free slots must go to the queue
};

// Checks what must hold however the fruits land, not an exact layout. With a full board of eight
// and a queue of four, two fruits have to leave the board, so the queue grows from four to six.
TEST_F(PropsTest, AReorderKeepsEveryFruitInMultiplesOfFourTheLocksAndTwoEmptySlots) {
    const ReorderCase cases[] = {
        {"board with empties",
         {{1, -1, 2, 2}, {1, 1, -1, 2}, {3, 3, 1, 2}},
         {3, 3, 4, 4, 4, 4, -1, -1},
         0,
         false},
        {"full board, queue without empties: grows by two",
         {{1, 1, 2, 2}, {2, 2, 1, 1}},
         {3, 3, 3, 3},
         0,
         true},
        {"queue used up and passed", {{1, 1, 2, 2}, {2, 2, 1, 1}}, {7, 7, 7, 7}, 2, true},
        {"part delivered",
         {{5, 6, 5, 6}, {6, 5, 6, 5}, {1, 1, 1, 1}},
         {9, 9, 9, 9, 1, 1, 1, 1, 8, 8, 8, 8},
         1,
         true},
    };
    for (const ReorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(c.board);
        SetQueue(c.queue);
        // Deliveries come before the counts are taken, because delivered fruits no longer belong
        // to the level.
        for (int i = 0; i < c.deliveries; ++i) {
            game.CarData->Push();
        }
        game.chessboard->plates[0].Lock(3);
        const std::map<int, int> before = LevelFruitCounts();
        const int remainBefore = game.CarData->RemainNum();
        const int hasBoxNum = game.CarData->HasBoxNum;
        messages.clear();

        UseProp(PropType::Reorder);
        EXPECT_EQ(LevelFruitCounts(), before);
        for (const auto& [fruit, count] : LevelFruitCounts()) {
            EXPECT_EQ(count % 4, 0) << "fruit " << fruit;
        }
        EXPECT_GE(EmptyBoardSlots(), 2);
        EXPECT_EQ(game.chessboard->plates[0].UnlockTime(), 3);
        EXPECT_EQ(game.CarData->HasBoxNum, hasBoxNum);
        const int moved = game.CarData->RemainNum() - remainBefore;
        if (c.alwaysGrows) {
            EXPECT_EQ(moved, 2);
        } else {
            // Board and queue both hold empties here, so whether the queue has to grow depends on
            // where they land.
            EXPECT_TRUE(moved == 0 || moved == 2) << moved;
        }
        const int queueLength = static_cast<int>(c.queue.size());
        // Growth starts at the queue's end or at the delivered position, whichever is further. In
        // the part-delivered case that is max(12, 4) + 2 = 14.
        EXPECT_EQ(game.CarData->AllFruit,
                  moved == 0 ? queueLength : std::max(queueLength, hasBoxNum) + moved);
        // The front crate must show the first four fruits still to come, with -1 in the slots past
        // the end of a shorter list.
        const std::vector<int> remain = game.CarData->GetRemainFruitList();
        for (size_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(game.CarData->plate_1.Fruits[slot], slot < remain.size() ? remain[slot] : -1);
        }
        EXPECT_EQ(Of(SendType::Reorder).size(), 1u);
        EXPECT_EQ(game.propNum[PropType::Reorder], 1);
        // Gives back the one just used, so each case starts with two and can expect one left.
        game.propNum[PropType::Reorder] = 2;
    }
}

TEST_F(PropsTest, ReordersOfGeneratedLevelsKeepTheirFruitInFours) {
    for (int level : {5, 30, 120}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        game.InitGameData();
        // Each round reorders the result of the one before, so a fruit lost or a slot filled by
        // mistake would carry on into the next. Calling Reorder directly spends no prop.
        for (int round = 0; round < 3; ++round) {
            game.Reorder();
            for (const auto& [fruit, count] : LevelFruitCounts()) {
                EXPECT_EQ(count % 4, 0) << "fruit " << fruit;
            }
            EXPECT_GE(EmptyBoardSlots(), 2);
        }
    }
}

TEST_F(PropsTest, AReorderPutsAHeldFruitBackFirstAndRestartsFromTheFirstQueue) {
    SetBoard({{1, 1, 2, 2}, {2, 2, 1, 1}});
    SetQueue({3, 3, 3, 3});
    Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{0}), std::any(int32_t{2})});
    ASSERT_EQ(game.ClickDownFruitType, 2);
    UseProp(PropType::Reorder);
    EXPECT_EQ(game.ClickDownFruitType, -1);
    // The held 2 is off the board while the finger is down; had it not been put back first, only
    // three 2s would be counted.
    EXPECT_EQ(LevelFruitCounts(), (std::map<int, int>{{1, 4}, {2, 4}, {3, 4}}));

    game.CarData->ReGame();
    EXPECT_EQ(game.CarData->AllFruit, 4) << "a restart forgets the grown queue";
    EXPECT_EQ(game.CarData->GetRemainFruitList(), (std::vector<int>{3, 3, 3, 3}));
}

}  // namespace
