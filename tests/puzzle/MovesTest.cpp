// The rules of a running level: moves and put-backs, refills from the truck, boxing and its pay, the
// queue of plates waiting for the truck, lock steps, the end of a level, revive and give-up.
#include "RulesFixture.hpp"

#include "platform/core/Log.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "tables/RefLvChessboard.hpp"

#include <gtest/gtest.h>

namespace {

using rulestest::Msg;
using Slots4 = std::array<int32_t, 4>;

class MovesTest : public rulestest::RulesFixture {};

struct DropCase {
    const char* name;
    int toPlate;
    int toSlot;
    Slots4 plate1After;  // plate 1 starts 2, -1, 3, -1
    Msg added;           // the AddFruit message
};

// Plate 0 holds 1, 2, 3, 4; the 1 is dragged from slot 0. Plate 2 is full, plate 3 is out of play.
TEST_F(MovesTest, ADropGoesToTheTouchedSlotOrTheFirstEmptyOneElseBack) {
    const DropCase cases[] = {
        {"touched empty slot", 1, 3, {2, -1, 3, 1}, {SendType::AddFruit, {1, 3, 1}}},
        {"touched full slot: first empty", 1, 2, {2, 1, 3, -1}, {SendType::AddFruit, {1, 1, 1}}},
        {"slot clamped into 0..3", 1, 9, {2, -1, 3, 1}, {SendType::AddFruit, {1, 3, 1}}},
        {"full plate: back", 2, 0, {2, -1, 3, -1}, {SendType::AddFruit, {0, 0, 1}}},
        {"plate out of play: back", 3, 0, {2, -1, 3, -1}, {SendType::AddFruit, {0, 0, 1}}},
        {"no plate: back", -1, -1, {2, -1, 3, -1}, {SendType::AddFruit, {0, 0, 1}}},
        {"own slot", 0, 0, {2, -1, 3, -1}, {SendType::AddFruit, {0, 0, 1}}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard({{1, 2, 3, 4}, {2, -1, 3, -1}, {5, 6, 7, 8}});
        messages.clear();
        Drag(0, 0, c.toPlate, c.toSlot);
        EXPECT_EQ(Slots(1), c.plate1After);
        EXPECT_EQ(Of(SendType::RemoveFruit), (std::vector<Msg>{{SendType::RemoveFruit, {0, 0, 1}}}));
        EXPECT_EQ(Of(SendType::AddFruit), std::vector<Msg>{c.added});
        EXPECT_EQ(Slots(2), (Slots4{5, 6, 7, 8}));
        EXPECT_EQ(game.ClickDownFruitType, -1);
        EXPECT_EQ(game.ClickDownPlateIndex, -1);
    }
}

TEST_F(MovesTest, PickingAnEmptySlotOrNothingHoldsNothing) {
    SetBoard({{1, -1, 3, 4}, {2, -1, -1, -1}});
    Drag(0, 1, 1, 1);
    EXPECT_EQ(messages, (std::vector<Msg>{{SendType::RemoveFruit, {0, 1, -1}}}));
    EXPECT_EQ(Slots(1), (Slots4{2, -1, -1, -1}));

    messages.clear();
    Drag(-1, -1, 1, 1);
    Drag(5, 0, 1, 1);  // out of play: nothing taken, nothing published
    EXPECT_TRUE(messages.empty());
}

TEST_F(MovesTest, AnEmptiedSourceIsRefilledFromTheFrontCrateBeforeTheTargetBoxes) {
    SetBoard({{1, -1, -1, -1}, {1, 1, 1, -1}, {2, 3, -1, -1}});
    SetQueue({5, 6, -1, 7, 8, 8, 8, 9});
    Drag(0, 0, 1, 3);
    EXPECT_EQ(messages, (std::vector<Msg>{{SendType::RemoveFruit, {0, 0, 1}},
                                          {SendType::AddFruit, {1, 3, 1}},
                                          {SendType::CarRefreshFruit, {}},
                                          {SendType::CarFruitMove, {0}},
                                          {SendType::FruitBoxStart, {1, 1, 100}}}));
    EXPECT_EQ(Slots(0), (Slots4{5, 6, -1, 7}));
    EXPECT_EQ(Slots(1), (Slots4{-1, -1, -1, -1}));
    EXPECT_EQ(game.CarData->HasBoxNum, 4);
    EXPECT_EQ(game.CarData->plate_1.Fruits, (Slots4{8, 8, 8, 9}));
    EXPECT_EQ(game.CarData->plate_2.Fruits, (Slots4{-1, -1, -1, -1}));
}

// A crate of empties leaves the source empty (the queue still advances); a second later the boxed plate
// is not refilled, because no other plate holds fruit.
TEST_F(MovesTest, APlateEmptiedWhileNoOtherHoldsFruitIsNotRefilled) {
    SetBoard({{1, 1, 1, -1}, {1, -1, -1, -1}});
    SetQueue({-1, -1, -1, -1, 5, 6, 7, 8});
    Drag(1, 0, 0, 3);
    EXPECT_EQ(Of(SendType::CarFruitMove), (std::vector<Msg>{{SendType::CarFruitMove, {1}}}));
    EXPECT_EQ(Slots(1), (Slots4{-1, -1, -1, -1}));
    EXPECT_EQ(game.CarData->HasBoxNum, 4);
    Seconds(1.0f);
    EXPECT_EQ(Of(SendType::CarFruitMove).size(), 1u);
    EXPECT_EQ(Slots(0), (Slots4{-1, -1, -1, -1}));
    EXPECT_EQ(game.CarData->HasBoxNum, 4);
}

TEST_F(MovesTest, BoxesPayByTheComboOfTheBoxesBeforeThemAndTheChainEndsWithItsWindow) {
    // Four plates of three, each completed by the fruit on the plate after it.
    SetBoard({{1, 1, 1, -1}, {2, 2, 2, 1}, {3, 3, 3, 2}, {4, 4, 4, 3}, {9, 9, 4, 9}, {9, -1, 7, 7}});
    Drag(1, 3, 0, 3);
    Drag(2, 3, 1, 3);
    Drag(3, 3, 2, 3);
    Drag(4, 2, 3, 3);
    const std::vector<Msg> boxes = Of(SendType::FruitBoxStart);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], (Msg{SendType::FruitBoxStart, {0, 1, 100}}));
    EXPECT_EQ(boxes[1], (Msg{SendType::FruitBoxStart, {1, 2, 150}}));
    EXPECT_EQ(boxes[2].ints[2], 150);
    EXPECT_EQ(boxes[3].ints[2], 150);
    EXPECT_EQ(game.Gold, 550);
    EXPECT_EQ(game.Diamond, 55);
    EXPECT_EQ(game.ComboCTR->Combo, 4);
    EXPECT_FLOAT_EQ(game.ComboCTR->ComboTime, 13.0f);

    Seconds(13.0f);
    EXPECT_EQ(game.ComboCTR->Combo, 0) << "the window ran out";
    Drag(5, 0, 4, 2);
    EXPECT_EQ(Of(SendType::FruitBoxStart).back(), (Msg{SendType::FruitBoxStart, {4, 9, 100}}));
}

TEST_F(MovesTest, OneSecondAfterABoxThePlateIsRefilledAndEveryLockStepsDown) {
    SetBoard({{1, 1, 1, -1}, {1, 2, -1, -1}, {3, 3, -1, -1}, {4, -1, -1, -1}});
    game.chessboard->plates[2].Lock(1);
    game.chessboard->plates[3].Lock(2);
    SetQueue({5, 6, 7, 8});
    Drag(1, 0, 0, 3);
    ASSERT_EQ(Of(SendType::FruitBoxStart).size(), 1u);
    ASSERT_EQ(game.pendingUnlockSteps.size(), 1u);

    Frames(3);
    EXPECT_EQ(Slots(0), (Slots4{-1, -1, -1, -1}));
    EXPECT_TRUE(Of(SendType::PlateLockChange).empty());
    Frames(1);
    EXPECT_EQ(Slots(0), (Slots4{5, 6, 7, 8}));
    EXPECT_EQ(Of(SendType::CarFruitMove), (std::vector<Msg>{{SendType::CarFruitMove, {0}}}));
    EXPECT_EQ(Of(SendType::PlateLockChange),
              (std::vector<Msg>{{SendType::PlateLockChange, {2}}, {SendType::PlateLockChange, {3}}}));
    EXPECT_FALSE(game.chessboard->plates[2].islock());
    EXPECT_EQ(game.chessboard->plates[3].UnlockTime(), 1);
    EXPECT_TRUE(game.pendingUnlockSteps.empty()) << "the step forgets itself";
}

TEST_F(MovesTest, TwoBoxesStepTheLocksTwice) {
    SetBoard({{1, 1, 1, -1}, {2, 2, 2, -1}, {1, 2, 5, -1}, {7, -1, -1, -1}});
    game.chessboard->plates[3].Lock(3);
    Drag(2, 0, 0, 3);
    Drag(2, 1, 1, 3);
    ASSERT_EQ(Of(SendType::FruitBoxStart).size(), 2u);
    Seconds(1.0f);
    EXPECT_EQ(game.chessboard->plates[3].UnlockTime(), 1);
}

// While the truck delivers, emptied plates wait in line: the first is refilled in the first frame after
// the delivery ends, the second only after the delivery that the first starts.
TEST_F(MovesTest, PlatesEmptiedWhileTheTruckDeliversWaitInTheirOrder) {
    int busyFrames = 4;  // the truck view is busy for a second after each delivery it starts
    bool busy = true;
    game.IsCarInAnim = [&busy] { return busy; };
    SetBoard({{1, -1, -1, -1}, {2, -1, -1, -1}, {3, 3, 3, -1}, {9, -1, -1, -1}});
    SetQueue({5, 5, 5, 5, 6, 6, 6, 6});
    Drag(0, 0, 3, 1);
    Drag(1, 0, 3, 2);
    EXPECT_EQ(game.CheckBoxPlateCache.size(), 2u);
    EXPECT_TRUE(Of(SendType::CarFruitMove).empty());

    Frames(2);
    EXPECT_TRUE(Of(SendType::CarFruitMove).empty()) << "the truck is still busy";
    busy = false;
    int remaining = 0;
    // The view side: a delivery makes the truck busy again at once, for busyFrames frames.
    for (int frame = 0; frame < 12; ++frame) {
        const size_t before = Of(SendType::CarFruitMove).size();
        Frames(1);
        if (Of(SendType::CarFruitMove).size() > before) {
            busy = true;
            remaining = busyFrames;
        } else if (remaining > 0 && --remaining == 0) {
            busy = false;
        }
    }
    EXPECT_EQ(Of(SendType::CarFruitMove),
              (std::vector<Msg>{{SendType::CarFruitMove, {0}}, {SendType::CarFruitMove, {1}}}));
    EXPECT_EQ(Slots(0), (Slots4{5, 5, 5, 5}));
    EXPECT_EQ(Slots(1), (Slots4{6, 6, 6, 6}));
    EXPECT_TRUE(game.CheckBoxPlateCache.empty());
}

TEST_F(MovesTest, AnEmptiedBoardWinsThreeSecondsAfterTheBoxAndReturnsTheProps) {
    SetLevel(7);
    GameDataMgr::Instance().propCtr->Get(PropType::Prompt).Add(1);
    game.propNum = {{PropType::Prompt, 2}, {PropType::Freeze, 1}, {PropType::Reorder, 0}};
    SetBoard({{1, 1, 1, -1}, {1, -1, -1, -1}});
    SetQueue({-1, -1, -1, -1, 2, 2, 2, 2});  // the queue still holds fruit: an empty board wins anyway
    Drag(1, 0, 0, 3);
    ASSERT_TRUE(game.chessboard->isEmpty());

    Seconds(2.75f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    Frames(1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameVictory);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 8);
    EXPECT_EQ(LocalSave::GetInt(GameDataMgr::CUR_LEVEL, 0), 8);
    EXPECT_EQ(Of(SendType::Victory), (std::vector<Msg>{{SendType::Victory, {8}}}));
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Prompt", 0), 3);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Freeze", 0), 1);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Reorder", -1), 0);
}

TEST_F(MovesTest, TheEndCheckIgnoresABoardStillHoldingFruitEvenBeyondThePlatesInPlay) {
    SetBoard({{1, 1, 1, -1}, {1, -1, -1, -1}});
    game.chessboard->plates[9].Fruits = {4, -1, -1, -1};
    Drag(1, 0, 0, 3);
    Seconds(4.0f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 1);
    EXPECT_TRUE(Of(SendType::Victory).empty());
}

TEST_F(MovesTest, TheClockRunningOutLosesUnlessABoxJustBeforeEmptiedTheBoard) {
    SetBoard({{1, 1, 1, -1}, {1, 5, -1, -1}});
    game.timeCTR->StartTimeCount(2);
    Seconds(2.0f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    EXPECT_EQ(game.timeCTR->Timer(), 0);

    // Revive: sixty more seconds and back to play, board untouched.
    game.ReLiveGame(60);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_EQ(game.timeCTR->Timer(), 60);
    EXPECT_EQ(game.timeCTR->MaxTime, 60);
    EXPECT_EQ(Slots(1), (Slots4{1, 5, -1, -1}));

    // A box, then the clock runs out before the end check: the check still wins.
    SetBoard({{1, 1, 1, -1}, {1, -1, -1, -1}});
    game.timeCTR->StartTimeCount(1);
    Drag(1, 0, 0, 3);
    Seconds(1.0f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    Seconds(2.0f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameVictory);
}

TEST_F(MovesTest, GivingUpGeneratesAFreshLevelOfTheSameNumberAndKeepsTheTakenProps) {
    SetLevel(6);
    game.propNum = {{PropType::Prompt, 2}, {PropType::Freeze, 1}, {PropType::Reorder, 1}};
    SetBoard({{1, 1, 1, -1}});
    // The clock ran out under the finger: the fruit held belongs to the old board.
    Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{0}), std::any(int32_t{0})});
    GameStateMgr::Instance().curState = GameState::GameOver;
    game.Lose();
    EXPECT_EQ(game.ClickDownFruitType, -1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 6);
    EXPECT_EQ(game.chessboard->EnablePlateNum(), RefLvChessboard::GetUnlockNum(6));
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Prompt", 0), 0);
}

// The finger went down, the state changed under it and the release never came: the next press must not
// overwrite the fruit still held.
TEST_F(MovesTest, APressWhileAFruitIsStillHeldPutsThatFruitBackFirst) {
    SetBoard({{1, 2, -1, -1}, {3, -1, -1, -1}});
    Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{0}), std::any(int32_t{1})});
    ASSERT_EQ(game.ClickDownFruitType, 2);
    Drag(1, 0, 0, 3);
    EXPECT_EQ(Slots(0), (Slots4{1, 2, -1, 3}));
    EXPECT_EQ(Slots(1), (Slots4{-1, -1, -1, -1}));
}

TEST_F(MovesTest, AHeldFruitWhoseSlotWasRefilledMeanwhileStaysInTheLevel) {
    platform::LogCapture log;
    SetBoard({{-1, -1, -1, -1}, {4, 4, 4, 4}, {7, 7, -1, -1}, {9, -1, -1, -1}});
    game.chessboard->plates[3].Lock(5);
    SetQueue({6, 6, 6, 6});
    // Pick the last fruit of plate 0 after dropping one there, so plate 0 is empty while held.
    Drag(2, 0, 0, 0);
    Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{0}), std::any(int32_t{0})});
    ASSERT_EQ(game.ClickDownFruitType, 7);
    game.CheckEmpty(0);  // the refill of a box step lands on the plate while the fruit is held
    ASSERT_EQ(Slots(0), (Slots4{6, 6, 6, 6}));
    Send::SendMsg(SendType::PlayerClickUp, {std::any(int32_t{1}), std::any(int32_t{0})});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "没有还原水果的位置"));
    EXPECT_EQ(Slots(2), (Slots4{7, 7, -1, -1})) << "the first free slot of an unlocked plate";
    EXPECT_EQ(game.ClickDownFruitType, -1);

    // With no free unlocked slot, it joins the end of the truck queue.
    SetBoard({{-1, -1, -1, -1}, {4, 4, 4, 4}, {7, 7, 2, 2}});
    game.chessboard->plates[0].Lock(2);
    SetQueue({6, 6, 6, 6});
    game.CarData->Push();
    Send::SendMsg(SendType::PlayerClickDown, {std::any(int32_t{2}), std::any(int32_t{3})});
    game.chessboard->plates[2].Fruits[3] = 8;
    Send::SendMsg(SendType::PlayerClickUp, {std::any(int32_t{1}), std::any(int32_t{0})});
    EXPECT_EQ(game.CarData->GetRemainFruitList(), std::vector<int>{2});
    EXPECT_EQ(game.CarData->plate_1.Fruits, (Slots4{2, -1, -1, -1}));
}

}  // namespace
