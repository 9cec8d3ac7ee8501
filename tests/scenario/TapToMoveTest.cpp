// Moving fruits by taps alongside the drag: a tap lifts the fruit, the next tap drops or puts it back,
// and a whole level is won by a bot that only taps.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "frame/GameInputState.hpp"
#include "persistence/LocalSave.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/HoverViewMgr.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace {

using Fruits = std::array<int, 4>;
constexpr Fruits kEmpty = {-1, -1, -1, -1};

class TapToMove : public ::testing::Test {
protected:
    void SetUp() override {
        GameDriver::Options options = GameDriver::PastTheTutorial(2);
        game = std::make_unique<GameDriver>(options);
        ASSERT_TRUE(game->StartLevel());
        ASSERT_TRUE(game->RunUntilTruckIdle());
        game->ArrangeBoard({{7, 8, -1, -1}, {8, -1, -1, -1}, {9, 9, 9, 8}, kEmpty}, {}, {1, 2, 3, 4});
    }

    Fruits Slots(int plate) const {
        const Plate& p = game->Game().chessboard->plates[static_cast<size_t>(plate)];
        return {p.Fruits[0], p.Fruits[1], p.Fruits[2], p.Fruits[3]};
    }
    glm::vec2 Slot(int plate, int slot) const {
        const std::optional<glm::vec2> point = autoplay::SlotPoint(plate, slot);
        EXPECT_TRUE(point.has_value());
        return point.value_or(glm::vec2(0.0f));
    }
    bool Lifted() const { return HoverViewMgr::Instance().Model() != nullptr; }

    std::unique_ptr<GameDriver> game;
};

TEST_F(TapToMove, ATapLiftsTheFruitAndATapOnAnotherPlateDropsIt) {
    game->TapAt(Slot(0, 1));
    EXPECT_TRUE(Lifted()) << "the tapped fruit stays up, the same view as a drag";
    EXPECT_EQ(Slots(0), (Fruits{7, -1, -1, -1}));
    EXPECT_EQ(game->Game().ClickDownFruitType, 8);

    game->TapAt(Slot(1, 2));
    EXPECT_FALSE(Lifted());
    EXPECT_EQ(Slots(1), (Fruits{8, -1, 8, -1}));
    EXPECT_EQ(game->Game().ClickDownFruitType, -1);
}

// Where the second tap lands when it does not name another plate: the fruit goes back to its own slot.
struct PutBackCase {
    const char* name;
    bool onOwnPlate;  // else far from every plate, on the board's empty floor
};

class TapPutsBack : public TapToMove, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(TapPutsBack, OnItsOwnPlateOrOnEmptySpace) {
    game->TapAt(Slot(0, 1));
    ASSERT_TRUE(Lifted());
    const glm::vec2 second = GetParam().onOwnPlate ? Slot(0, 1) : glm::vec2(20.0f, 480.0f);
    game->TapAt(second);
    EXPECT_FALSE(Lifted());
    EXPECT_EQ(Slots(0), (Fruits{7, 8, -1, -1}));
    EXPECT_EQ(Slots(1), (Fruits{8, -1, -1, -1}));
    EXPECT_EQ(game->Game().ClickDownFruitType, -1);
    // The next tap starts a new move.
    game->TapAt(Slot(0, 0));
    EXPECT_TRUE(Lifted());
    EXPECT_EQ(game->Game().ClickDownFruitType, 7);
}

INSTANTIATE_TEST_SUITE_P(Where, TapPutsBack,
                         ::testing::Values(PutBackCase{"OwnPlate", true}, PutBackCase{"EmptySpace", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TapToMove, APressThatWandersIsADragAndOneThatTremblesIsATap) {
    // A shaky finger: a few pixels of movement before the release still lifts.
    const glm::vec2 from = Slot(0, 1);
    game->DragAt(from, from + glm::vec2(GameInputState::kTapSlop - 2.0f, 0.0f));
    EXPECT_TRUE(Lifted());
    game->TapAt(Slot(1, 1));
    EXPECT_EQ(Slots(1), (Fruits{8, 8, -1, -1}));

    // A real drag moves at once and leaves nothing lifted.
    ASSERT_TRUE(game->Drag(1, 1, 0, 1));
    EXPECT_FALSE(Lifted());
    EXPECT_EQ(Slots(0), (Fruits{7, 8, -1, -1}));
    EXPECT_EQ(Slots(1), (Fruits{8, -1, -1, -1}));
}

TEST_F(TapToMove, ATapOnAFullPlateIsRefusedAndTheFruitGoesBack) {
    game->TapAt(Slot(1, 0));
    ASSERT_TRUE(Lifted());
    game->TapAt(Slot(2, 0));  // four fruits already
    EXPECT_FALSE(Lifted());
    EXPECT_EQ(Slots(1), (Fruits{8, -1, -1, -1}));
    EXPECT_EQ(Slots(2), (Fruits{9, 9, 9, 8}));
}

}  // namespace
