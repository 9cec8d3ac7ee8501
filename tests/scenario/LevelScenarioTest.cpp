// A level played through the pointer: boxes, refills, locks, the clock and the result windows.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/KoMsgTipWindow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <memory>

namespace {

using Fruits = std::array<int, 4>;
// A slot holds -1 when free and a fruit kind of 0 or more otherwise; the index in the array is the
// slot number.
constexpr Fruits kEmpty = {-1, -1, -1, -1};

// A player past the guided first level, at level 2 (four plates in play).
class LevelScenario : public ::testing::Test {
protected:
    // This is a void method, not a constructor, because the ASSERT_ macros return from the
    // function they stand in. Waiting for the truck gives the tests a settled board to read or
    // rearrange.
    void Start(int level = 2, bool advertsFail = false) {
        GameDriver::Options options;
        options.advertsFail = advertsFail;
        options.beforeStart = [level] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
        };
        game = std::make_unique<GameDriver>(options);
        ASSERT_TRUE(game->StartLevel());
        ASSERT_TRUE(game->RunUntilTruckIdle());
    }

    // Needs a running game: the reference points into the board of the driver that Start created.
    Chessboard& Board() const { return *game->Game().chessboard; }
    // The slots are copied, so an array taken before a move still holds the old fruits afterwards
    // and can be compared whole.
    Fruits Slots(int plate) const {
        const Plate& p = Board().plates[static_cast<size_t>(plate)];
        return {p.Fruits[0], p.Fruits[1], p.Fruits[2], p.Fruits[3]};
    }

    // Set by Start, or by a test that needs other options. The fixture is built anew for each
    // test, so no game is carried over.
    std::unique_ptr<GameDriver> game;
};

TEST_F(LevelScenario, TheLastBoxWinsAndTheCollectPaysThroughTheFlyingIcons) {
    Start();
    // The three lists are the plates, the lock counters and the fruits left on the truck. Here the
    // only fruits are four 5s, so the fourth one dropped on plate 0 makes the last box. The empty
    // truck has nothing to refill the plates with.
    game->ArrangeBoard({{5, 5, 5, -1}, {5, -1, -1, -1}, kEmpty, kEmpty}, {}, {});
    ASSERT_TRUE(game->Drag(1, 0, 0, 3));
    EXPECT_EQ(Slots(0), kEmpty);
    EXPECT_EQ(game->Game().Gold, 100);
    ASSERT_TRUE(game->RunUntilState(GameState::GameVictory, 5.0f));
    // The level counter moves on, and is saved, with the victory itself, before the reward is
    // collected.
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 3);
    EXPECT_EQ(LocalSave::GetInt(GameDataMgr::CUR_LEVEL), 3);

    game->RunSeconds(2.0f);  // the box's own coin has landed in the top bar by now
    // Read only after the box's coin has arrived, so that the difference below comes from the
    // collect alone.
    const double before = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game->Tap("VictoryWindow", "imgBG/btnCollect"));
    EXPECT_EQ(game->State(), GameState::Main);
    game->RunSeconds(3.0f);
    // Three icons of 100 / 3 coins each.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), before + 99.0);
}

// A screen point over the board: a world point of the plate's own frame (x and z from its centre, y up).
glm::vec2 OverPlate(int plate, glm::vec3 offset) {
    const PlateView* view = SceneMgr::Instance().chessboardView->GetPlateView(plate);
    // The offset is added along the world axes; the plate's rotation and scale are not applied to
    // it.
    const glm::vec3 world = view->Obj()->transform().Position() + offset;
    const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// The whole plate takes a drop: its slots, its fruits, its centre and its rim; the rules pick the slot.
// Between two plates the fruit goes back where it came from.
TEST_F(LevelScenario, ADropAnywhereOnAPlateLandsInItsFirstFreeSlot) {
    struct Case {
        const char* where;
        glm::vec3 offset;  // from plate 1's centre
        bool lands;
    };
    // Plate 1 holds 6 in slots 0, 1 and 3 (slot 0 back left, 3 front right): room only in slot 2.
    const glm::vec3 slot1{0.19f, 0.07f, -0.17f};
    // Heights add up from slot 1: 0.07 + 0.36 puts the first point 0.43 above the plate's origin.
    // The rim still takes a drop at x 0.39 and the gap no longer does at 0.43, so changing the
    // size or spacing of the plates by a few hundredths can turn a case.
    const Case cases[] = {
        {"the top of a back-row fruit", slot1 + glm::vec3(0.0f, 0.36f, 0.0f), true},
        {"the middle of a fruit", slot1 + glm::vec3(0.0f, 0.18f, 0.0f), true},
        {"the plate's centre", {0.0f, 0.07f, 0.0f}, true},
        {"the rim beside the fruits", {0.39f, 0.03f, 0.02f}, true},
        {"the rim in front", {0.0f, 0.03f, 0.39f}, true},
        {"between plates 1 and 2", {0.43f, 0.0f, 0.0f}, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Laid out anew for each case, since a drop that lands changes the board. No kind can
        // reach four on plate 1, and with an empty truck plate 0 stays empty once its 7 has left.
        game->ArrangeBoard({{7, -1, -1, -1}, {6, 6, -1, 6}, {8, -1, -1, -1}, {9, 9, -1, -1}}, {}, {});
        const auto from = autoplay::SlotPoint(0, 0);
        ASSERT_TRUE(from.has_value());
        // Drags between raw screen points, because Drag aims at a slot and would not test the
        // places around it.
        game->DragAt(*from, OverPlate(1, c.offset));
        if (c.lands) {
            EXPECT_EQ(Slots(1), (Fruits{6, 6, 7, 6}));
            EXPECT_EQ(Slots(0), kEmpty);
        } else {
            EXPECT_EQ(Slots(0), (Fruits{7, -1, -1, -1})) << "back where it came from";
            EXPECT_EQ(Slots(1), (Fruits{6, 6, -1, 6}));
            // Plates 1 and 2 both had room, so finding both unchanged shows that neither took the
            // fruit.
            EXPECT_EQ(Slots(2), (Fruits{8, -1, -1, -1}));
        }
    }
}

TEST_F(LevelScenario, AHintThatCannotPackSaysSoAndKeepsItsCount) {
    Start();
    // Each of the kinds 5 to 8 is there three times, one short of a box, so the hint has nothing
    // to pack.
    game->ArrangeBoard({{5, 6, 7, -1}, {5, 6, 7, -1}, {5, 6, 7, -1}, {8, 8, 8, -1}}, {}, {});
    // Exactly one hint is given, so spending it by mistake would show as 0. The count is written
    // straight into the game, hence the message after it.
    game->Game().propNum[PropType::Prompt] = 1;
    Send::SendMsg(SendType::PropNumChange, {std::any(PropType::Prompt)});  // the bar shows it
    ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/Prompt"));
    game->RunSeconds(1.2f);  // the button's one-second show, then the prop
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->GetText(), "No kind can be packed yet");
    EXPECT_EQ(game->Game().propNum[PropType::Prompt], 1) << "the hint is kept";
    EXPECT_EQ(Slots(3), (Fruits{8, 8, 8, -1}));
}

// A full board with no four alike is a dead end: the game says so and offers the shuffle (here its buy
// card, none being held) while the clock stands.
TEST_F(LevelScenario, AFullBoardWithoutAMoveSaysSoAndOffersTheShuffle) {
    Start();
    // Each kind is there four times, but once per plate, and without a free slot no fruit can be
    // moved to join the others.
    game->ArrangeBoard({{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}, {}, {});
    ASSERT_TRUE(
        game->RunUntil([] { return ConfirmWindow::Asking() == ConfirmWindow::NoMovesQuestion; }, 2.0f));
    const int asked = game->Game().timeCTR->Timer();
    game->RunSeconds(2.0f);
    EXPECT_EQ(game->Game().timeCTR->Timer(), asked) << "the clock stands while the question is up";
    ASSERT_TRUE(game->Tap("ConfirmWindow", "imgBG/button/btnYes"));
    EXPECT_TRUE(autoplay::WindowOpen("PropsWindow")) << "the shuffle's buy card";
    ASSERT_TRUE(game->Tap("PropsWindow", "imgBG/btnClose"));
    // As long as the limit for the first question, so a second one would have had time to come up.
    game->RunSeconds(2.0f);
    EXPECT_EQ(ConfirmWindow::Asking(), "") << "asked once while nothing changed";
}

TEST_F(LevelScenario, AnEmptiedPlateIsRefilledFromTheTruck) {
    Start();
    // Moving the 7 empties plate 0, which takes the truck's first four fruits in order. That
    // leaves 8 - 4 = 4 on the truck, so plate 3, empty from the start, was not filled as well.
    game->ArrangeBoard({{7, -1, -1, -1}, {8, 8, -1, -1}, {9, -1, -1, -1}, kEmpty}, {},
                       {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(game->Drag(0, 0, 1, 2));
    EXPECT_EQ(Slots(0), (Fruits{1, 2, 3, 4}));
    EXPECT_EQ(Slots(1), (Fruits{8, 8, 7, -1}));
    EXPECT_EQ(game->Game().CarData->HasBoxNum, 4);
}

TEST_F(LevelScenario, ABoxStepsTheLocksDownAndALockedPlateTakesNoTouch) {
    Start();
    // Plate 3 is locked for two boxes. The drag below brings the fourth 5 to plate 0 and makes one
    // box.
    game->ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, -1, -1}, {6, 7, 7, 7}}, {0, 0, 0, 2}, {});
    EXPECT_FALSE(autoplay::SlotPoint(3, 0).has_value());
    ASSERT_TRUE(game->Drag(1, 0, 0, 3));
    // The counter does not change together with the box: it still reads 2 here and 1 after the
    // wait.
    EXPECT_EQ(Board().plates[3].UnlockTime(), 2);
    game->RunSeconds(1.2f);
    EXPECT_EQ(Board().plates[3].UnlockTime(), 1);
    EXPECT_TRUE(game->Log().Contains(platform::LogLevel::Debug, "解锁调用"));
}

TEST_F(LevelScenario, TheLocksAdvertButtonTakesTheAdvertPathAndSaysWhenNoneIsReady) {
    Start(2, true);
    game->ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, -1, -1}, {6, 7, 7, 7}}, {0, 0, 0, 2}, {});
    platform::GameObject* badge = SceneMgr::Instance().chessboardView->plateViews[3]->LockObj();
    ASSERT_NE(badge, nullptr);
    platform::Transform* button = badge->transform().Find("btnAD");
    ASSERT_NE(button, nullptr);
    platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The button belongs to the board and not to a window, so it cannot be tapped by a window
    // path. Its world position is projected to the screen and tapped there.
    glm::vec3 at = camera->WorldToScreenPoint(button->Position());
    game->TapAt({at.x, at.y});
    game->RunFrames(3);
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->GetText(), "Please wait, AD not ready");
    EXPECT_EQ(Board().plates[3].UnlockTime(), 2) << "no advert, no unlock";
}

TEST_F(LevelScenario, TheRestartButtonPutsBackTheFirstLayoutAndTheFullClock) {
    Start();
    // The board is not arranged by hand here, because the layout to come back is the one the level
    // dealt.
    std::array<Fruits, 4> first{};
    for (int i = 0; i < 4; ++i) {
        first[static_cast<size_t>(i)] = Slots(i);
    }
    const int fullClock = game->Game().timeCTR->Timer();
    // Some fruit moved: any fruit onto any other plate with room.
    bool moved = false;
    // The deal is not known in advance, so a move is searched for. With {-1, 3, -1, -1} and {2, 2,
    // -1, 5} the fruit is in slot 1 and the room in slot 2. Locked plates are passed over, a
    // refused drag lets the search go on, and the first accepted one ends both loops.
    for (int from = 0; from < 4 && !moved; ++from) {
        for (int to = 0; to < 4 && !moved; ++to) {
            const Fruits source = Slots(from);
            const Fruits target = Slots(to);
            const auto fruit = std::find_if(source.begin(), source.end(), [](int f) { return f >= 0; });
            const auto room = std::find(target.begin(), target.end(), -1);
            // Both searches must have found something before their positions are turned into slot
            // numbers.
            if (from != to && fruit != source.end() && room != target.end() &&
                Board().plates[static_cast<size_t>(from)].UnlockTime() == 0 &&
                Board().plates[static_cast<size_t>(to)].UnlockTime() == 0) {
                moved = game->Drag(from, static_cast<int>(fruit - source.begin()), to,
                                   static_cast<int>(room - target.begin()));
            }
        }
    }
    ASSERT_TRUE(moved);
    game->RunSeconds(3.0f);
    // Taken after the pause, so that everything the move set off is part of what "Cancel" has to
    // keep.
    std::array<Fruits, 4> played{};
    for (int i = 0; i < 4; ++i) {
        played[static_cast<size_t>(i)] = Slots(i);
    }
    // The button only asks; while the question is up the level stands still, and "Cancel" keeps it.
    ASSERT_TRUE(game->Tap("TopWindow", "Root/BG/imgAgain"));
    EXPECT_EQ(ConfirmWindow::Asking(), ConfirmWindow::RestartQuestion);
    const int asked = game->Game().timeCTR->Timer();
    game->RunSeconds(3.0f);
    EXPECT_EQ(game->Game().timeCTR->Timer(), asked) << "the clock stands while the question is up";
    ASSERT_TRUE(game->Tap("ConfirmWindow", "imgBG/button/btnNo"));
    EXPECT_EQ(game->State(), GameState::Battle);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slots(i), played[static_cast<size_t>(i)]) << "plate " << i << " kept after Cancel";
    }
    game->RunSeconds(2.0f);
    EXPECT_LT(game->Game().timeCTR->Timer(), asked) << "the clock runs again after Cancel";
    ASSERT_TRUE(game->Tap("TopWindow", "Root/BG/imgAgain"));
    ASSERT_TRUE(game->Tap("ConfirmWindow", "imgBG/button/btnYes"));
    EXPECT_EQ(game->State(), GameState::GameStartAnim);
    // The first layout is back as soon as the tap returns, while the start animation is still to
    // run.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slots(i), first[static_cast<size_t>(i)]) << "plate " << i;
    }
    ASSERT_TRUE(game->RunUntilState(GameState::Battle, 3.0f));
    EXPECT_EQ(game->Game().timeCTR->Timer(), fullClock);
}

TEST_F(LevelScenario, TheClockRunsOutAndGivingUpGoesBackToTheSameLevel) {
    Start();
    // Restarts the clock with two seconds so the test need not wait for the level's own time; the
    // limit of four leaves a margin.
    game->Game().timeCTR->StartTimeCount(2);
    ASSERT_TRUE(game->RunUntilState(GameState::GameOver, 4.0f));
    ASSERT_TRUE(game->Tap("FailWindow", "imgBG/btnYes"));
    ASSERT_TRUE(game->RunUntilState(GameState::Main, 2.0f));
    // A lost level leaves the counter where it was.
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 2);
    EXPECT_TRUE(autoplay::WindowOpen("MainWindow"));
}

TEST_F(LevelScenario, TheChestOpensForTheCoinsAndGivesProps) {
    // Start is not used because the chest is on the main screen and no level may be running.
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
    game = std::make_unique<GameDriver>(options);
    CurrencyMgr::Instance().SetGold(6000.0);
    // Adds up the props of all kinds, so the check does not depend on which kind the chest gives.
    auto held = [] {
        int sum = 0;
        for (PropType type : kAllPropTypes) {
            sum += GameDataMgr::Instance().propCtr->Get(type).PropHasNum();
        }
        return sum;
    };
    const int propsBefore = held();
    ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/treasure chest"));
    EXPECT_TRUE(autoplay::WindowOpen("GoldItemWindow"));
    // The chest costs 5000: 6000 - 5000 leaves 1000, already taken when the window is open.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1000.0);
    EXPECT_GT(held(), propsBefore);
    ASSERT_TRUE(game->Tap("GoldItemWindow", "Root/btnOK"));
    // The window needs some time to close after the tap.
    game->RunSeconds(1.0f);
    EXPECT_FALSE(autoplay::WindowOpen("GoldItemWindow"));
}

}  // namespace
