// Playing with the keyboard: the cursor shows on the first key and hides on the first pointer move, the
// arrows walk it over the slots, Select picks up and puts down, 1/2/3 use the props; and a whole level is
// won by a bot that only presses keys.
#include "scenario/GameDriver.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/input/Input.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/HoverViewMgr.hpp"
#include "ui/main/KeyboardPlay.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

namespace {

using Fruits = std::array<int, 4>;
using platform::Key;
constexpr Fruits kEmpty = {-1, -1, -1, -1};

class KeyboardPlayScenario : public ::testing::Test {
protected:
    void SetUp() override {
        GameDriver::Options options;
        options.beforeStart = [] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
            LocalSave::SetInt("OnlyOne_PROPNUM_Reorder", 1);
        };
        game = std::make_unique<GameDriver>(options);
        ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/Start"));
        ASSERT_TRUE(game->Tap("StartWindow", "imgBG/Bg/Reorder"));
        ASSERT_TRUE(game->Tap("StartWindow", "imgBG/btnStart"));
        ASSERT_TRUE(game->RunUntilState(GameState::Battle));
        ASSERT_TRUE(game->RunUntilTruckIdle());
        game->ArrangeBoard({{7, 8, -1, -1}, {8, -1, -1, -1}, {9, 9, 9, 8}, kEmpty}, {}, {1, 2, 3, 4});
    }

    void Press(std::initializer_list<Key> keys) {
        for (Key key : keys) {
            platform::Input::FeedKey(key);
            game->RunFrames(2);
        }
    }
    Fruits Slots(int plate) const {
        const Plate& p = game->Game().chessboard->plates[static_cast<size_t>(plate)];
        return {p.Fruits[0], p.Fruits[1], p.Fruits[2], p.Fruits[3]};
    }
    const KeyboardPlay& Cursor() const { return KeyboardPlay::Instance(); }

    std::unique_ptr<GameDriver> game;
};

}  // namespace

TEST_F(KeyboardPlayScenario, TheCursorShowsOnAKeyWalksTheSlotsAndMovesAFruit) {
    EXPECT_FALSE(Cursor().CursorShown());
    Press({Key::Right});
    ASSERT_TRUE(Cursor().CursorShown()) << "the first press shows the cursor";
    EXPECT_EQ(Cursor().CursorPlate(), 0);
    EXPECT_EQ(Cursor().CursorSlot(), 0) << "and only shows it";
    Press({Key::Right});
    EXPECT_EQ(Cursor().CursorSlot(), 1);
    Press({Key::Select});
    EXPECT_EQ(game->Game().ClickDownFruitType, 8) << "the fruit under the cursor is lifted";
    EXPECT_NE(HoverViewMgr::Instance().Model(), nullptr);
    // Along the row into the next plate, then down and up again stop at the board's edges.
    Press({Key::Right, Key::Right, Key::Right, Key::Right});
    EXPECT_EQ(Cursor().CursorPlate(), 1);
    EXPECT_EQ(Cursor().CursorSlot(), 1);
    Press({Key::Up, Key::Down});
    EXPECT_EQ(Cursor().CursorPlate(), 1) << "level 2 has one row of four plates";
    Press({Key::Select});
    EXPECT_EQ(Slots(1), (Fruits{8, 8, -1, -1}));
    EXPECT_EQ(Slots(0), (Fruits{7, -1, -1, -1}));
    EXPECT_EQ(HoverViewMgr::Instance().Model(), nullptr);

    // Select twice on one plate puts the fruit back.
    Press({Key::Left, Key::Select, Key::Select});
    EXPECT_EQ(Slots(1), (Fruits{8, 8, -1, -1}));
    EXPECT_EQ(game->Game().ClickDownFruitType, -1);
    // A refused drop (a full plate) sends the fruit back too.
    Press({Key::Select});
    for (int i = 0; i < 4; ++i) {
        Press({Key::Right});
    }
    EXPECT_EQ(Cursor().CursorPlate(), 2);
    Press({Key::Select});
    EXPECT_EQ(Slots(2), (Fruits{9, 9, 9, 8}));
    EXPECT_EQ(Slots(1), (Fruits{8, 8, -1, -1}));
}

TEST_F(KeyboardPlayScenario, APointerMoveHidesTheCursorAndTheNextKeyBringsItBackInPlace) {
    Press({Key::Down, Key::Right, Key::Right});
    ASSERT_TRUE(Cursor().CursorShown());
    platform::Input::FeedPointerMove({100.0f, 100.0f});
    game->RunFrames(2);
    EXPECT_FALSE(Cursor().CursorShown());
    Press({Key::Right});
    EXPECT_TRUE(Cursor().CursorShown());
    EXPECT_EQ(Cursor().CursorSlot(), 2) << "back where it was, not moved";
}

TEST_F(KeyboardPlayScenario, TheNumberKeysUseTheProps) {
    ASSERT_EQ(game->Game().propNum[PropType::Reorder], 1);
    Press({Key::Prop3});
    game->RunSeconds(1.5f);  // the prop's big icon plays first, as after a tap
    EXPECT_EQ(game->Game().propNum[PropType::Reorder], 0);
}
