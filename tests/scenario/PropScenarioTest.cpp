// Each prop taken into a level from the level-start window and used from the level's prop bar.
#include "scenario/GameDriver.hpp"

#include "persistence/LocalSave.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "puzzle/TimeCTR.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

namespace {

using Fruits = std::array<int, 4>;

// Fruits on the board and in the undelivered queue, by type.
std::map<int, int> CountAll(const GameMgr& game) {
    // Gives one total per fruit type, so fruit moving between the plates and the queue leaves the
    // result equal. A fruit lost, added or changed in type does not. Plates not in play are left
    // out.
    std::map<int, int> counts;
    for (int i = 0; i < game.chessboard->EnablePlateNum(); ++i) {
        for (int fruit : game.chessboard->plates[static_cast<size_t>(i)].Fruits) {
            counts[fruit] += fruit >= 0 ? 1 : 0;
        }
    }
    for (int fruit : game.CarData->GetRemainFruitList()) {
        counts[fruit] += fruit >= 0 ? 1 : 0;
    }
    // Looking up -1 for a free slot creates an entry even though nothing is added to it. Dropping
    // zero entries keeps free slots out of the comparison.
    std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
    return counts;
}

class PropScenario : public ::testing::TestWithParam<PropType> {
protected:
    // Level 2 with one of the prop in stock, chosen in the level-start window.
    void StartWithProp() {
        const PropType type = GetParam();
        GameDriver::Options options;
        options.beforeStart = [type] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
            // The prop's name forms the save key here and the button names in both windows, so
            // these must agree for the taps to work.
            LocalSave::SetInt("OnlyOne_PROPNUM_" + std::string(Name(type)), 1);
        };
        game = std::make_unique<GameDriver>(options);
        ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/Start"));
        ASSERT_TRUE(game->Tap("StartWindow", "imgBG/Bg/" + std::string(Name(type))));
        ASSERT_TRUE(game->Tap("StartWindow", "imgBG/btnStart"));
        ASSERT_TRUE(game->RunUntilState(GameState::Battle, 5.0f));
        ASSERT_TRUE(game->RunUntilTruckIdle());
        // Entering the level moves the prop: the one in stock is now counted in the level, and the
        // stock is 0.
        EXPECT_EQ(game->Game().propNum.at(type), 1);
        EXPECT_EQ(GameDataMgr::Instance().propCtr->Get(type).PropHasNum(), 0);
    }

    void UseFromTheBar() {
        ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/" + std::string(Name(GetParam()))));
        game->RunSeconds(1.5f);  // the button's one-second show, then the prop
        EXPECT_EQ(game->Game().propNum.at(GetParam()), 0);
    }

    std::unique_ptr<GameDriver> game;
};

TEST_P(PropScenario, TakenIntoTheLevelAndUsed) {
    StartWithProp();
    GameMgr& mgr = game->Game();
    // Board and queue together hold four each of 5, 6, 7 and 8. The 5s all lie on the board, while
    // a 6, a 7 and three 8s are in the queue. No plate has four alike, so nothing is packed before
    // the prop is used.
    game->ArrangeBoard({{5, 6, 5, -1}, {5, 6, -1, -1}, {5, 7, 7, -1}, {6, 7, -1, 8}}, {},
                       {6, 7, 8, 8, 8, -1, -1, -1});
    const std::map<int, int> before = CountAll(mgr);
    const int clock = mgr.timeCTR->Timer();
    UseFromTheBar();
    switch (GetParam()) {
        case PropType::Prompt: {
            // The four 5s are packed straight off the board and paid.
            std::map<int, int> expected = before;
            // Only the 5s may disappear; the other totals must stay. One box pays 100.
            expected.erase(5);
            EXPECT_EQ(CountAll(mgr), expected);
            EXPECT_EQ(mgr.Gold, 100);
            break;
        }
        case PropType::Freeze: {
            const int held = mgr.timeCTR->Timer();
            // The clock may still tick during the button's show, so up to two seconds may be lost
            // before the freeze holds. After that, five more seconds must not change it.
            EXPECT_GE(held, clock - 2);
            game->RunSeconds(5.0f);
            EXPECT_EQ(mgr.timeCTR->Timer(), held);
            break;
        }
        case PropType::Reorder: {
            // Fruit may change places, also between board and queue, but the total of each type
            // must be the same.
            EXPECT_EQ(CountAll(mgr), before);
            int empty = 0;
            for (int i = 0; i < mgr.chessboard->EnablePlateNum(); ++i) {
                const auto& slots = mgr.chessboard->plates[static_cast<size_t>(i)].Fruits;
                empty +=
                    static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int f) { return f < 0; }));
            }
            // The arranged board has 11 fruits in 16 slots, so five are free. At least two must be
            // free after the reorder, which leaves room for moves.
            EXPECT_GE(empty, 2);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachProp, PropScenario,
                         ::testing::Values(PropType::Prompt, PropType::Freeze, PropType::Reorder),
                         [](const ::testing::TestParamInfo<PropType>& param) {
                             // The prop's name becomes the last part of the test name, so it must
                             // be unique and made of letters, digits or underscores for the test
                             // framework to accept it.
                             return std::string(Name(param.param));
                         });

}  // namespace
