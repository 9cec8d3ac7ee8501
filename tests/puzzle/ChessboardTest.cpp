// The board: plate access, filling, locks and their bus messages, emptiness and the restart of a level.
#include "puzzle/Chessboard.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "frame/Send.hpp"

namespace {

// 4 * count entries: plate p gets p*10+1 .. p*10+4.
std::vector<int32_t> NumberedFruits(int32_t count) {
    std::vector<int32_t> fruits;
    for (int32_t p = 0; p < count; ++p) {
        // Plate and slot can be read off the value: 23 is plate 2, third slot. No value is -1, so
        // a full list never contains an empty by accident.
        for (int32_t s = 1; s <= 4; ++s) {
            fruits.push_back(p * 10 + s);
        }
    }
    return fruits;
}

// What plate p holds after a fill from NumberedFruits; the two formulas must stay in step.
std::array<int32_t, 4> SlotsOf(int32_t p) {
    return {p * 10 + 1, p * 10 + 2, p * 10 + 3, p * 10 + 4};
}

// A board plus a receiver of PlateLockChange on the game's bus.
class ChessboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bus is static and outlives the fixture, so whatever is registered here has to be
        // taken off again in TearDown.
        Send::RegisterMsg(SendType::PlateLockChange,
                          BroadcastCallBack(this, &ChessboardTest::OnPlateLockChange));
    }
    void TearDown() override {
        // Names the same object and method as SetUp did. If the entry stayed behind, the bus would
        // go on calling a fixture that has been destroyed.
        Send::UnregisterMsg(SendType::PlateLockChange,
                            BroadcastCallBack(this, &ChessboardTest::OnPlateLockChange));
    }
    // Each message carries exactly one value, the plate's index. The cast needs the very type that
    // was sent: an int64_t in the payload would throw, not convert.
    void OnPlateLockChange(BroadcastPayload& objs) {
        EXPECT_EQ(objs.size(), 1u);
        lockChanges.push_back(std::any_cast<int32_t>(objs.at(0)));
    }
    // Counters of all the plates in index order, in play or not, so a test also notices a change
    // beyond the enabled ones.
    std::vector<int32_t> Counters() const {
        std::vector<int32_t> counters;
        for (const auto& plate : board.plates) {
            counters.push_back(plate.UnlockTime());
        }
        return counters;
    }

    Chessboard board;
    std::vector<int32_t> lockChanges;
};

}  // namespace

// The sixteen plates exist from the start; EnablePlateNum only decides how many Get hands out.
// With none in play even index 0 gives null.
TEST_F(ChessboardTest, NewBoardHasSixteenClearedPlatesAndNoneInPlay) {
    EXPECT_EQ(board.plates.size(), 16u);
    EXPECT_EQ(board.EnablePlateNum(), 0);
    EXPECT_EQ(board.Get(0), nullptr);
    EXPECT_TRUE(board.isEmpty());
    EXPECT_EQ(Counters(), std::vector<int32_t>(16, 0));
    // Empty until the first Lock with a map, which lets ReGame tell "never locked" from "locked
    // with an empty map".
    EXPECT_FALSE(board.logLockDic.has_value());
}

TEST_F(ChessboardTest, GetSeesOnlyPlatesInPlay) {
    board.SetEnablePlateNum(8);
    struct Case {
        int32_t index;
        bool inPlay;
    };
    // Covers both sides of each border: 7 is the last plate in play, 8 the first outside it, 15
    // the last that exists and 16 beyond the storage.
    for (const Case c :
         {Case{0, true}, Case{7, true}, Case{8, false}, Case{-1, false}, Case{15, false}, Case{16, false}}) {
        // The array is indexed only for cases in play, so -1 and 16 never reach it.
        EXPECT_EQ(board.Get(c.index), c.inPlay ? &board.plates[static_cast<size_t>(c.index)] : nullptr)
            << c.index;
    }
    // GetNoCondition ignores the number in play but keeps the bounds of the array: 8 and 15 work,
    // while 16 and -1 throw instead of giving null.
    EXPECT_EQ(&board.GetNoCondition(8), &board.plates[8]);
    EXPECT_EQ(&board.GetNoCondition(15), &board.plates[15]);
    EXPECT_THROW(board.GetNoCondition(16), std::out_of_range);
    EXPECT_THROW(board.GetNoCondition(-1), std::out_of_range);
}

TEST_F(ChessboardTest, FillInLaysOutPlateByPlateAndLeavesTheRest) {
    // Marks a plate outside the two in play and locks one inside, to show below that filling
    // touches neither the first one's fruit nor the second one's counter.
    board.plates[2].Fruits = {7, 7, -1, 7};
    board.plates[0].Lock(3);
    board.SetEnablePlateNum(2);
    auto fruits = NumberedFruits(3);  // one plate's worth too many: ignored
    // Entry 5 is plate 1, slot 1 (5 = 1 * 4 + 1); the empty must land there and be kept as -1.
    fruits[5] = -1;
    board.fillIn(fruits);
    EXPECT_EQ(board.plates[0].Fruits, SlotsOf(0));
    EXPECT_EQ(board.plates[1].Fruits, (std::array<int32_t, 4>{11, -1, 13, 14}));
    EXPECT_EQ(board.plates[2].Fruits, (std::array<int32_t, 4>{7, 7, -1, 7}));
    EXPECT_EQ(board.plates[0].UnlockTime(), 3);
}

// Old counters do not survive a new map: plate 5 goes from 4 to 0 because the map does not name
// it, and so does plate 12 outside the play area.
TEST_F(ChessboardTest, LockResetsEveryCounterThenAppliesTheMap) {
    board.SetEnablePlateNum(8);
    board.plates[5].Lock(4);
    board.plates[12].Lock(2);  // not in play, still reset
    const LockMap map{{2, 3}, {0, 1}};
    board.Lock(&map);
    std::vector<int32_t> expected(16, 0);
    expected[2] = 3;
    expected[0] = 1;
    EXPECT_EQ(Counters(), expected);
    EXPECT_EQ(board.logLockDic, map);
}

// A null map is no request to unlock. The counters, the one set by hand included, and the
// remembered map all stay, unlike with a map that has no entries for them.
TEST_F(ChessboardTest, LockWithNullChangesNothing) {
    board.SetEnablePlateNum(8);
    const LockMap map{{2, 3}};
    board.Lock(&map);
    board.plates[5].Lock(4);
    board.Lock(nullptr);
    EXPECT_EQ(board.plates[5].UnlockTime(), 4);
    EXPECT_EQ(board.plates[2].UnlockTime(), 3);
    EXPECT_EQ(board.logLockDic, map);
}

TEST_F(ChessboardTest, UnlockOnceStepsEveryPlateAndAnnouncesEachInOrder) {
    board.SetEnablePlateNum(8);
    board.plates[2].Lock(1);
    board.plates[6].Lock(3);
    board.plates[14].Lock(1);  // beyond the plates in play: stepped too
    board.plates[9].Lock(-2);  // not locked: no step, no message
    board.UnlockOnce(5);
    // The message goes out for every step, not just for the one that opens the plate: 2 and 14
    // fall from 1 to 0, while 6 only falls from 3 to 2.
    EXPECT_EQ(lockChanges, (std::vector<int32_t>{2, 6, 14}));
    EXPECT_FALSE(board.plates[2].islock());
    EXPECT_EQ(board.plates[6].UnlockTime(), 2);
    EXPECT_EQ(board.plates[9].UnlockTime(), -2);

    // The receiver appends, so without clearing the second call's messages would follow the first
    // three. Plates 2 and 14 are now at 0 and stay silent.
    lockChanges.clear();
    board.UnlockOnce(-1);
    EXPECT_EQ(lockChanges, (std::vector<int32_t>{6}));
    EXPECT_EQ(board.plates[6].UnlockTime(), 1);
}

TEST_F(ChessboardTest, EmptyOnlyWhenAllSixteenPlatesAre) {
    board.SetEnablePlateNum(4);
    // Plate 10 is outside the four in play, yet its single fruit makes the board count as not
    // empty.
    board.plates[10].Fruits[3] = 5;
    EXPECT_FALSE(board.isEmpty());
    board.plates[10].Fruits[3] = -1;
    board.plates[1].Lock(2);  // a locked empty plate is still empty
    EXPECT_TRUE(board.isEmpty());
}

// Neither the number in play nor a lock protects a plate: plate 15 loses its fruit and its counter
// although only two plates are enabled.
TEST_F(ChessboardTest, ClearPlateClearsAllSixteen) {
    board.SetEnablePlateNum(2);
    board.plates[1].Fruits = {1, 2, 3, 4};
    board.plates[15].Fruits = {1, 1, 1, 1};
    board.plates[15].Lock(3);
    board.ClearPlate();
    EXPECT_TRUE(board.isEmpty());
    EXPECT_EQ(Counters(), std::vector<int32_t>(16, 0));
}

TEST_F(ChessboardTest, ReGameRestoresTheStartOfTheLevel) {
    board.SetEnablePlateNum(4);
    auto start = NumberedFruits(4);
    LockMap locks{{1, 3}, {0, 2}};
    // InitChessBoard and Lock each remember what they were given, in LogInitList and logLockDic.
    // ReGame rebuilds the level from these two records.
    board.InitChessBoard(start);
    board.Lock(&locks);
    // The set-up's own objects may change or vanish afterwards: the board kept what it was given.
    start.assign(start.size(), 99);
    locks[3] = 5;

    // Play: moves, lock steps, a reorder-style refill with another list.
    board.plates[0].Fruits = {-1, -1, 1, -1};
    board.UnlockOnce(0);
    // A refill through fillIn must not become the new start; only InitChessBoard may set that, or
    // a restart after a reorder would bring back the reordered fruit.
    board.fillIn(std::vector<int32_t>(16, 8));
    // Plate 3 was not in the map at the start, so its counter has to return to 0, not to the 5
    // written into the local map above.
    board.plates[3].Lock(6);

    board.ReGame();
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(board.plates[static_cast<size_t>(p)].Fruits, SlotsOf(p)) << p;
    }
    std::vector<int32_t> expected(16, 0);
    expected[1] = 3;
    expected[0] = 2;
    EXPECT_EQ(Counters(), expected);
    EXPECT_EQ(board.LogInitList, NumberedFruits(4));
}

// With no remembered map the restart has nothing to apply, so it restores the fruit and leaves the
// counter at 2, as a null map does.
TEST_F(ChessboardTest, ReGameBeforeAnyLockKeepsTheCounters) {
    board.SetEnablePlateNum(1);
    board.InitChessBoard({1, 2, 3, 4});
    board.plates[0].Fruits = {-1, -1, -1, -1};
    board.plates[0].Lock(2);
    board.ReGame();
    EXPECT_EQ(board.plates[0].Fruits, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(board.plates[0].UnlockTime(), 2);
    EXPECT_FALSE(board.logLockDic.has_value());
}

TEST(LockMap, KeepsFirstInsertionOrderAndAssignsInPlace) {
    LockMap map;
    map[7] = 3;
    map[2] = 5;
    // Assigning to a key that is already there changes its value but not its place, so 7 still
    // comes before 2. A sorted map would give the other order.
    map[7] = 4;
    EXPECT_EQ(std::vector<LockMap::Entry>(map.begin(), map.end()),
              (std::vector<LockMap::Entry>{{7, 4}, {2, 5}}));
    ASSERT_NE(map.Find(2), nullptr);
    EXPECT_EQ(*map.Find(2), 5);
    EXPECT_EQ(map.Find(3), nullptr);
    // A repeated key in the list counts as an assignment: the last value wins and only one entry
    // remains.
    EXPECT_EQ(LockMap({{1, 1}, {1, 2}}), LockMap({{1, 2}}));
}

namespace {

// Whether any fruit can still be moved, for boards of four plates (-1 empty; a lock counter > 0 closes
// the plate to both picking and dropping).
TEST(ChessboardMoves, AMoveNeedsAFruitOnOneOpenPlateAndRoomOnAnother) {
    using Plates = std::array<std::array<int32_t, 4>, 4>;
    // A board of four plates with one lock counter for each, and whether a move exists on it.
    struct Case {
        const char* board;
        Plates plates;
        std::array<int32_t, 4> locks;
        bool hasMove;
    };
    constexpr std::array<int32_t, 4> kOpen = {0, 0, 0, 0};
    // A move needs two different open plates, one giving and one taking. The false cases take away
    // one part each: no free slot anywhere, room only beside the fruit itself, room behind a lock,
    // fruit behind a lock, and no fruit at all.
    const Case cases[] = {
        {"every plate full, no four alike",
         {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}},
         kOpen,
         false},
        {"one free slot", {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, -1}}}, kOpen, true},
        {"an empty plate waiting for its refill",
         {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {-1, -1, -1, -1}}},
         kOpen,
         true},
        {"the only room is on the only plate with fruit",
         {{{1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
         {0, 1, 1, 1},
         false},
        {"room only on a locked plate",
         {{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, -1, -1, -1}}},
         {0, 0, 0, 2},
         false},
        {"fruit only on a locked plate beside room",
         {{{-1, -1, -1, -1}, {5, 6, 7, 8}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
         {0, 3, 0, 0},
         false},
        {"a half-full plate beside an empty one",
         {{{1, 2, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
         kOpen,
         true},
        {"an empty board",
         {{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
         kOpen,
         false},
    };
    for (const Case& c : cases) {
        // A new board for each case, so no fruit or counter carries over from the case before.
        Chessboard board;
        board.SetEnablePlateNum(4);
        for (size_t p = 0; p < 4; ++p) {
            for (size_t s = 0; s < 4; ++s) {
                board.plates[p].Fruits[s] = c.plates[p][s];
            }
            // A counter of 0 leaves the plate open, so the same call serves open and locked
            // plates.
            board.plates[p].Lock(c.locks[p]);
        }
        EXPECT_EQ(board.HasMove(), c.hasMove) << c.board;
    }
}

}  // namespace
