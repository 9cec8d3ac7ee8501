// The relaxed mode: no clock on the top bar, no level ever lost to it, no freeze prop offered; boxes,
// pay and the level counter as ever.
#include "scenario/GameDriver.hpp"

#include "autoplay/AutoPlayer.hpp"
#include "frame/SettingsMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "ui/StartWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/TopWindow.hpp"

#include <gtest/gtest.h>

namespace {

// The mode is stored before the start, so the game comes up relaxed and no switch has to be
// tapped. The level is captured by value because the closure outlives this call.
GameDriver::Options Relaxed(int level) {
    GameDriver::Options options;
    options.beforeStart = [level] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, level);
        LocalSave::SetBool(SettingsMgr::RELAXED_KEY, true);
    };
    return options;
}

// False stands for a closed window, a wrong path and a hidden object alike. The checks for
// something hidden are therefore paired with one for a neighbour that is shown. A hidden parent
// also counts as hidden.
bool ShownInWindow(std::string_view window, std::string_view path) {
    BaseWindow* open = WindowMgr::Instance().GetWindow(window);
    platform::GameObject* object = open != nullptr ? open->gameObject().Find(path) : nullptr;
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace

TEST(RelaxedScenario, TheClockNeverEndsTheLevelAndTheLevelIsWonAsEver) {
    GameDriver game(Relaxed(2));
    // The level is started tap by tap, because the start window has to be looked at before it
    // closes.
    ASSERT_TRUE(game.Tap("MainWindow", "Root/StartBottom/Start"));
    EXPECT_FALSE(ShownInWindow(StartWindow::WindowName, "imgBG/Bg/Freeze")) << "no freeze prop offered";
    EXPECT_TRUE(ShownInWindow(StartWindow::WindowName, "imgBG/Bg/Prompt"));
    ASSERT_TRUE(game.Tap(StartWindow::WindowName, "imgBG/btnStart"));
    ASSERT_TRUE(game.RunUntilState(GameState::Battle));
    ASSERT_TRUE(game.RunUntilTruckIdle());
    EXPECT_FALSE(ShownInWindow("TopWindow", "Root/BG/imgLevel/txtGold")) << "the clock is hidden";
    EXPECT_TRUE(ShownInWindow("TopWindow", "Root/BG/imgLevel/txtLV")) << "the level label stays";
    EXPECT_FALSE(ShownInWindow("MainWindow", "Root/MainBottom/Freeze"));
    EXPECT_TRUE(ShownInWindow("MainWindow", "Root/MainBottom/Reorder"));

    // Well past the level's time: still in play, the clock where it started.
    const int full = game.Game().timeCTR->Timer();
    // Runs the level's whole time and 20 seconds more: with 100 seconds for the level that would
    // be 120.
    game.RunSeconds(static_cast<float>(game.Game().GetGameTime()) + 20.0f);
    EXPECT_EQ(game.State(), GameState::Battle);
    EXPECT_EQ(game.Game().timeCTR->Timer(), full);

    // One 5 is missing for the last box, and there are no locks and no truck load, so a single
    // drag wins.
    game.ArrangeBoard({{5, 5, 5, -1}, {5, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}, {}, {});
    ASSERT_TRUE(game.Drag(1, 0, 0, 3));
    EXPECT_EQ(game.Game().Gold, 100) << "a box pays as ever";
    ASSERT_TRUE(game.RunUntilState(GameState::GameVictory, 5.0f));
    EXPECT_EQ(GameDataMgr::Instance().CurLV(), 3) << "the level counts as ever";
}

TEST(RelaxedScenario, TurnedOffInALevelTheClockRunsOnFromWhereItStood) {
    GameDriver game(Relaxed(2));
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntilTruckIdle());
    game.RunSeconds(5.0f);
    // The reading after five relaxed seconds. Had they been counted on leaving the mode, the clock
    // would later be about eight below it and not three or four.
    const int stood = game.Game().timeCTR->Timer();
    ASSERT_TRUE(game.Tap("TopWindow", "Root/BG/imgSetting"));
    ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/Toggles/rowRelaxed/btnSwitch"));
    ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/btnResume"));
    EXPECT_TRUE(ShownInWindow("MainWindow", "Root/MainBottom/Freeze")) << "the freeze prop is back";
    game.RunSeconds(3.5f);
    EXPECT_TRUE(ShownInWindow("TopWindow", "Root/BG/imgLevel/txtGold"));
    // The clock counts whole seconds, so 3.5 seconds take off three or four: from 100 it must read
    // 97 or 96.
    EXPECT_LE(game.Game().timeCTR->Timer(), stood - 3);
    EXPECT_GE(game.Game().timeCTR->Timer(), stood - 4);
}

TEST(RelaxedScenario, TheRelaxedBotWinsLevelsWithoutTheClock) {
    GameDriver game(Relaxed(2));
    StartAutoPlay(game.Engine(), 1);
    // Only a win of level 3 ends the wait, so a loss there would run into the limit of 200
    // seconds.
    ASSERT_TRUE(game.RunUntil([&] { return game.Log().Contains("autoplay: level 3 won in "); }, 200.0f));
    // The whole log is searched, which covers level 2 as well.
    EXPECT_EQ(game.Log().Count("lost in"), 0u);
}
