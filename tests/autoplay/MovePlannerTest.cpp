// The planner's choices on small boards: boxes first, props when stuck or short of time, waiting for
// what the model has already set in motion.
#include "autoplay/MovePlanner.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Slots = std::array<int32_t, 4>;
// A fruit value of -1 marks a free slot.
constexpr Slots kEmpty = {-1, -1, -1, -1};

// The tests build a small board by hand, set the context fields they care about and check what
// Decide returns. GoogleTest makes a new fixture for each test, so boards noted by the planner in
// one test do not reach the next.
class MovePlannerTest : public ::testing::Test {
protected:
    // Plates beyond the end of the locks list are unlocked. The queue is passed by address and is
    // a fixture member, so it outlives the boards made here.
    PlanBoard Board(const std::vector<Slots>& plates, const std::vector<int>& locks = {}) {
        PlanBoard board(&m_queue, 0);
        board.plateCount = static_cast<int>(plates.size());
        for (size_t i = 0; i < plates.size(); ++i) {
            board.plates[i].fruits = plates[i];
            board.plates[i].lock = i < locks.size() ? locks[i] : 0;
        }
        return board;
    }

    std::vector<int32_t> m_queue = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    MovePlanner m_planner{7};
    // 120 seconds is long enough that the planner does not reach for the freeze, and tests about
    // the clock lower it.
    PlanContext m_context{.secondsLeft = 120};
};

TEST_F(MovePlannerTest, TakesABoxThatIsThere) {
    // Plate 1 lacks one 5, and the only other 5 lies on plate 2 in slot 1, so the box pins down
    // the source as well as the target.
    const PlanBoard board = Board({{3, 1, 2, -1}, {5, 5, 5, -1}, {4, 5, 1, 2}, {1, 2, 3, 4}});
    const PlanDecision decision = m_planner.Decide(board, m_context);
    ASSERT_EQ(decision.action, PlanAction::Move);
    EXPECT_EQ(decision.move.toPlate, 1);
    EXPECT_EQ(decision.move.fromPlate, 2);
    EXPECT_EQ(decision.move.fromSlot, 1);
}

TEST_F(MovePlannerTest, GathersAKindBeforeItCanBox) {
    // No box in one drag: the 7s belong together on the plate that holds two of them already.
    const PlanBoard board = Board({{7, 7, -1, -1}, {7, 8, 9, -1}, {8, 9, 7, -1}, {8, 9, -1, -1}});
    const PlanDecision decision = m_planner.Decide(board, m_context);
    ASSERT_EQ(decision.action, PlanAction::Move);
    EXPECT_EQ(decision.move.toPlate, 0);
    // The 7 may come from plate 1 or plate 2, as both are equally good. 7 is also the one kind
    // with four on the board, since 8 and 9 occur three times each.
    EXPECT_NE(decision.move.fromPlate, 0);
}

TEST_F(MovePlannerTest, NeverTouchesALockedPlate) {
    // The locked plate 0 is the bait: it holds three 5s and plate 1 has the fourth.
    const PlanBoard board = Board({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, 6, -1}}, {2, 0, 0});
    const PlanDecision decision = m_planner.Decide(board, m_context);
    ASSERT_EQ(decision.action, PlanAction::Move);
    EXPECT_NE(decision.move.fromPlate, 0);
    EXPECT_NE(decision.move.toPlate, 0);
    EXPECT_EQ(decision.move.toPlate, 2);  // the 6 completes plate 2 instead
}

TEST_F(MovePlannerTest, WaitsForTheEndCheckOnAnEmptyBoard) {
    const PlanBoard board = Board({kEmpty, kEmpty, kEmpty, kEmpty});
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Wait);
}

TEST_F(MovePlannerTest, WaitsForARefillOnTheWay) {
    // Plates 0 to 2 are full and the one free slot is on the pending plate, which cannot take a
    // drop yet.
    PlanBoard board = Board({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, -1}});
    board.plates[3].pending = true;  // its crate is about to land; nothing else has room
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Wait);
}

struct StuckCase {
    const char* name;
    int prompt;
    int reorder;
    bool canRestart;
    PlanAction expected;
    // GoogleTest finds this function by argument type and prints the case name instead of the raw
    // bytes.
    friend void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second testing::Test base.
class MovePlannerStuck : public MovePlannerTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(MovePlannerStuck, ReachesForWhatItHas) {
    // A full board: no drag is possible. Four 1s lie on the open plates for the hint.
    const PlanBoard board = Board({{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 11, 12}, {1, 14, 15, 16}});
    const StuckCase& c = GetParam();
    m_context.promptLeft = c.prompt;
    m_context.reorderLeft = c.reorder;
    m_context.canRestart = c.canRestart;
    EXPECT_EQ(m_planner.Decide(board, m_context).action, c.expected);
}

// Going down, the rows take away the first remaining way out, which fixes the order of preference:
// hint, reorder, restart, and Stuck when nothing is left.
INSTANTIATE_TEST_SUITE_P(Cases, MovePlannerStuck,
                         ::testing::Values(StuckCase{"HintFirst", 1, 1, true, PlanAction::Prompt},
                                           StuckCase{"ThenReorder", 0, 1, true, PlanAction::Reorder},
                                           StuckCase{"ThenRestart", 0, 0, true, PlanAction::Restart},
                                           StuckCase{"ElseStuck", 0, 0, false, PlanAction::Stuck}),
                         [](const ::testing::TestParamInfo<StuckCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MovePlannerTest, AHintInItsCoolDownIsNotAskedFor) {
    const PlanBoard board = Board({{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 11, 12}, {1, 14, 15, 16}});
    m_context.promptLeft = 1;
    // The hint is owned but still has two seconds to go, so the planner moves on to the reorder
    // instead of waiting for it.
    m_context.hintCooldown = 2.0f;
    m_context.reorderLeft = 1;
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Reorder);
}

TEST_F(MovePlannerTest, FreezesTheClockOnlyWhenItRunsShort) {
    const PlanBoard board = Board({{3, 1, 2, -1}, {5, 5, -1, -1}, {4, 5, 1, 2}, {1, 2, 3, 4}});
    m_context.freezeLeft = 1;
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Move);
    // The same board and the same freeze in hand: 120 seconds gives a drag, 20 gives the freeze.
    m_context.secondsLeft = 20;
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Freeze);
    // The freeze count is still 1 and the clock still shows 20, so a running freeze alone must
    // stop a second one.
    m_context.frozen = true;
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Move);
}

TEST_F(MovePlannerTest, ABoardThatGetsNowhereIsRestarted) {
    // Eight kinds with one fruit each can never make a box, yet there are plenty of legal drags.
    const PlanBoard board = Board({{1, 2, -1, -1}, {3, 4, -1, -1}, {5, 6, -1, -1}, {7, 8, -1, -1}});
    m_context.canRestart = true;
    // Noting the same board 100 times stands for play without progress. Restart must then win
    // although drags remain.
    for (int i = 0; i < 100; ++i) {
        m_planner.NoteBoard(board);
    }
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Restart);
    // canRestart is still true, so the return to Move shows that the reset forgot the noted
    // boards.
    m_planner.ResetLevel(true);
    EXPECT_EQ(m_planner.Decide(board, m_context).action, PlanAction::Move);
}

TEST_F(MovePlannerTest, DoesNotStepBackOntoABoardItJustLeft) {
    // Two equal-looking drags; the one that undoes the last drag leads to a board already stood on.
    const PlanBoard before = Board({{1, 2, -1, -1}, {1, 3, -1, -1}, {2, 3, 4, 4}});
    PlanBoard after = before;
    // Takes the 1 from plate 0, slot 0, to plate 1, slot 2. Plate 0 keeps its 2, so no crate
    // arrives and the drag could be undone.
    const PlannedMove last{0, 0, 1, 2};
    after.Apply(last);
    // Noted in the order of play, so the planner knows the earlier board as well as the one it
    // stands on.
    m_planner.NoteBoard(before);
    m_planner.NoteBoard(after);
    const PlanDecision decision = m_planner.Decide(after, m_context);
    ASSERT_EQ(decision.action, PlanAction::Move);
    PlanBoard next = after;
    next.Apply(decision.move);
    // Several drags would do here, so the test plays the chosen one on a copy and compares the
    // resulting board, not the drag.
    EXPECT_NE(next.Hash(), before.Hash());
}

}  // namespace
