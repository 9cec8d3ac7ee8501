// The bot's own copy of the rules: drops, refills, boxes, locks and the hint, as the model plays them.
#include "autoplay/PlanBoard.hpp"

#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace {

using Slots = std::array<int32_t, 4>;
// -1 is a free slot on a plate, and a place left empty in a crate of the queue.
constexpr Slots kEmpty = {-1, -1, -1, -1};

// Locks may be left out or cut short, and the plates beyond them are unlocked. The board gets the
// queue by pointer, so a test must declare the queue before the board and keep it alive.
PlanBoard Board(const std::vector<int32_t>* queue, const std::vector<Slots>& plates,
                const std::vector<int>& locks = {}) {
    PlanBoard board(queue, 0);
    board.plateCount = static_cast<int>(plates.size());
    for (size_t i = 0; i < plates.size(); ++i) {
        board.plates[i].fruits = plates[i];
        board.plates[i].lock = i < locks.size() ? locks[i] : 0;
    }
    return board;
}

// One drop with the board before and after it. A short locksAfter stands for zeros, and refillDue
// is the boxed plate still waiting for its crate, or -1 for none.
struct DropCase {
    const char* name;
    std::vector<Slots> before;
    std::vector<int> locks;
    // In the order source plate, source slot, target plate, target slot: {0, 1, 1, 3} carries the
    // 2 from plate 0, slot 1, to plate 1, slot 3.
    PlannedMove move;
    int boxes;
    std::vector<Slots> after;
    std::vector<int> locksAfter;
    int refillDue;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class PlanBoardDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(PlanBoardDrop, FollowsTheRules) {
    const DropCase& c = GetParam();
    // Two crates of four places. The first has an empty place, so a plate that takes it reads 7,
    // 8, 9 and a free slot.
    const std::vector<int32_t> queue = {7, 8, 9, -1, 4, 4, 4, 4};
    PlanBoard board = Board(&queue, c.before, c.locks);
    // The rest of the case says nothing about an illegal move, so the test stops here if the board
    // refuses it.
    ASSERT_TRUE(board.IsLegal(c.move));
    EXPECT_EQ(board.Apply(c.move), c.boxes);
    for (size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(board.plates[i].fruits, c.after[i]) << "plate " << i;
        EXPECT_EQ(board.plates[i].lock, i < c.locksAfter.size() ? c.locksAfter[i] : 0) << "plate " << i;
    }
    EXPECT_EQ(board.refillDue, c.refillDue);
}

// The two ways to get a crate differ in timing. A source emptied by the drag takes the front crate
// within the same Apply, while a boxed plate stays empty and is named in refillDue. In the third
// case both happen: plate 1 already holds 7, 8, 9 and plate 0 is still due. In the last, the box
// lowers plate 2's lock from 2 to 1, and plate 1 gets no crate because its 6 remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanBoardDrop,
    ::testing::Values(
        DropCase{"IntoTheTouchedFreeSlot",
                 {{1, 2, -1, -1}, {3, -1, 4, -1}},
                 {},
                 {0, 1, 1, 3},
                 0,
                 {{1, -1, -1, -1}, {3, -1, 4, 2}},
                 {},
                 -1},
        DropCase{"AnEmptiedSourceTakesTheFrontCrate",
                 {{1, -1, -1, -1}, {2, -1, -1, -1}},
                 {},
                 {0, 0, 1, 1},
                 0,
                 {{7, 8, 9, -1}, {2, 1, -1, -1}},
                 {},
                 -1},
        // The source is tested before the target is boxed, while the target still holds its fruits.
        DropCase{"ASourceEmptiedIntoABoxStillTakesACrate",
                 {{5, 5, 5, -1}, {5, -1, -1, -1}},
                 {},
                 {1, 0, 0, 3},
                 1,
                 {kEmpty, {7, 8, 9, -1}},
                 {},
                 0},
        DropCase{"TheFourthEqualFruitBoxesAndStepsTheLocks",
                 {{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, 6, 2}},
                 {0, 0, 2},
                 {1, 0, 0, 3},
                 1,
                 {kEmpty, {-1, 6, -1, -1}, {6, 6, 6, 2}},
                 {0, 0, 1},
                 0}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST(PlanBoard, ABoxedPlateIsRefilledUnlessTheNextDropLandsOnIt) {
    const std::vector<int32_t> queue = {7, 8, 9, 9};
    const std::vector<Slots> start = {{5, 5, 5, -1}, {5, 6, 6, -1}, {6, -1, -1, -1}};
    PlanBoard beaten = Board(&queue, start);
    // The fourth 5 boxes plate 0 and leaves its refill due. Plate 1 keeps two 6s, so it does not
    // take the crate itself after this drop or the next.
    beaten.Apply({1, 0, 0, 3});
    beaten.Apply({1, 1, 0, 0});  // onto the boxed plate within the second
    EXPECT_EQ(beaten.plates[0].fruits, (Slots{6, -1, -1, -1}));
    // QueueLeft counts fruits, not crates: the one crate of four is untouched because the drop
    // cancelled the refill.
    EXPECT_EQ(beaten.QueueLeft(), 4u);

    // A second board from the same start and the same queue. Taking crates moves a board's own
    // place in the queue and leaves the vector as it is.
    PlanBoard refilled = Board(&queue, start);
    refilled.Apply({1, 0, 0, 3});
    refilled.Apply({1, 1, 2, 1});  // elsewhere: the refill comes
    EXPECT_EQ(refilled.plates[0].fruits, (Slots{7, 8, 9, 9}));
    EXPECT_EQ(refilled.QueueLeft(), 0u);
}

TEST(PlanBoard, LockedAndPendingPlatesTakeNoPartInMoves) {
    const std::vector<int32_t> queue;
    // Plate 1 is locked and plate 2 becomes pending, so plate 0 has fruit to give but no plate to
    // give it to. LegalMoves and IsLegal must agree on that.
    PlanBoard board = Board(&queue, {{1, -1, -1, -1}, {2, -1, -1, -1}, {3, -1, -1, -1}}, {0, 3, 0});
    board.plates[2].pending = true;
    std::vector<PlannedMove> moves;
    board.LegalMoves(moves);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(board.IsLegal({0, 0, 1, 1}));
    EXPECT_FALSE(board.IsLegal({0, 0, 2, 1}));
}

TEST(PlanBoard, LegalMovesListEachFruitTypeOncePerTarget) {
    const std::vector<int32_t> queue;
    PlanBoard board = Board(&queue, {{1, 1, 2, -1}, {3, -1, -1, -1}, {4, 4, 2, 4}});
    std::vector<PlannedMove> moves;
    board.LegalMoves(moves);
    // From plate 0: types 1 and 2 to plate 1; from plate 1: type 3 to plate 0; from the full plate 2:
    // types 4 and 2 to plates 0 and 1.
    EXPECT_EQ(moves.size(), 7u);
    for (const PlannedMove& move : moves) {
        EXPECT_TRUE(board.IsLegal(move));
        // Plate 2 is full, so it can give fruits but not take them.
        EXPECT_NE(move.toPlate, 2);
    }
}

// The type is the fruit the hint should choose, or -1 when no kind has four on the unlocked
// plates.
struct HintCase {
    const char* name;
    std::vector<Slots> plates;
    std::vector<int> locks;
    int type;
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class PlanBoardHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(PlanBoardHint, ChoosesAsTheHintPropDoes) {
    const HintCase& c = GetParam();
    // With nothing in the queue no crate can add fruits, so the counts below change through the
    // hint alone.
    const std::vector<int32_t> queue;
    PlanBoard board = Board(&queue, c.plates, c.locks);
    EXPECT_EQ(board.HintType(), c.type);
    // The hint is played on a copy because the untouched board is needed for the count before it.
    PlanBoard after = board;
    EXPECT_EQ(after.ApplyHint(), c.type >= 0);
    if (c.type >= 0) {
        int left = 0;
        for (int i = 0; i < board.plateCount; ++i) {
            for (int32_t fruit : after.plates[static_cast<size_t>(i)].fruits) {
                left += fruit == c.type ? 1 : 0;
            }
        }
        int before = 0;
        for (int i = 0; i < board.plateCount; ++i) {
            for (int32_t fruit : board.plates[static_cast<size_t>(i)].fruits) {
                before += fruit == c.type ? 1 : 0;
            }
        }
        // Exactly four go, even when more are there: of eight 5s, four must remain.
        EXPECT_EQ(before - left, 4);
    }
}

// In the second case 7 and 5 both have four, and 5 is met after 7. In the third the open plate
// holds three 5s and the fourth lies behind a lock, so there is no hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanBoardHint,
    ::testing::Values(HintCase{"OnlyOneTypeHasFour", {{5, 7, 7, -1}, {7, 5, 5, 5}}, {}, 5},
                      HintCase{"TheLaterMetOfTwoWins", {{7, 5, 7, 5}, {7, 5, 7, 5}}, {}, 5},
                      HintCase{"LockedPlatesDoNotCount", {{5, 5, 5, -1}, {5, 6, 6, 6}}, {0, 2}, -1},
                      HintCase{"EightTakeOnlyFour", {{5, 5, 5, 5}, {5, 5, 5, 5}}, {}, 5}),
    [](const ::testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

TEST(PlanBoard, FromModelGivesPendingPlatesTheirCratesInOrder) {
    Chessboard board;
    board.SetEnablePlateNum(4);
    // Four entries to a plate: plate 0 holds 1 and 2, plate 2 holds the 3 at index 8, and plates 1
    // and 3 are empty.
    board.InitChessBoard({1, 2, -1, -1, -1, -1, -1, -1, 3, -1, -1, -1, -1, -1, -1, -1});
    board.plates[0].Lock(2);
    CarData truck;
    truck.SetData({6, 6, 6, 6, 7, 7, 7, 7, 8});
    truck.Push();  // one crate delivered already
    std::vector<int32_t> queue;
    // The order of the pending list decides who gets which crate: plate 3 comes first and takes
    // the four 7s, plate 1 takes the 8. The queue is filled by this call with what the truck still
    // holds, without the 6s already delivered.
    PlanBoard plan = PlanBoard::FromModel(board, truck, {3, 1}, queue);
    EXPECT_EQ(queue, (std::vector<int32_t>{7, 7, 7, 7, 8}));
    EXPECT_EQ(plan.plateCount, 4);
    EXPECT_EQ(plan.plates[0].lock, 2);
    EXPECT_FALSE(plan.plates[0].Usable());
    EXPECT_TRUE(plan.plates[3].pending);
    EXPECT_EQ(plan.plates[3].fruits, (Slots{7, 7, 7, 7}));
    EXPECT_TRUE(plan.plates[1].pending);
    // The last crate has a single fruit, and its other places are filled up with -1.
    EXPECT_EQ(plan.plates[1].fruits, (Slots{8, -1, -1, -1}));
    // The vector still lists five fruits, but both crates are promised to the pending plates, so
    // none is left for later refills.
    EXPECT_EQ(plan.QueueLeft(), 0u);
}

}  // namespace
