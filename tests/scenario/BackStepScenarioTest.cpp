// Going back one step (Esc, the browser's back) and the question before leaving, played through the
// game's own input: the pause over a level, closing the top window, and the quit question.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Pause.hpp"
#include "platform/input/Input.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropType.hpp"
#include "puzzle/TimeCTR.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/PropsWindow.hpp"
#include "ui/SettingsWindow.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BackStepScenario : public ::testing::Test {
protected:
    void SetUp() override {
        GameDriver::Options options = GameDriver::PastTheTutorial(2);
        game = std::make_unique<GameDriver>(options);
    }
    void TearDown() override { platform::Application::Reset(); }

    // Esc pressed once; the game answers in the next frame, the window animates for a while.
    void Back() {
        platform::Input::FeedBack();
        game->RunSeconds(0.5f);
    }
    [[nodiscard]] int Clock() const { return game->Game().timeCTR->Timer(); }

    std::unique_ptr<GameDriver> game;
};

TEST_F(BackStepScenario, InALevelBackPausesThenResumes) {
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(game->RunUntilTruckIdle());
    Back();
    EXPECT_TRUE(autoplay::WindowOpen(SettingsWindow::WindowName)) << "the pause window";
    EXPECT_FALSE(platform::Application::QuitRequested());
    const int paused = Clock();
    game->RunSeconds(3.0f);
    EXPECT_EQ(Clock(), paused);
    Back();
    EXPECT_FALSE(autoplay::WindowOpen(SettingsWindow::WindowName));
    EXPECT_FALSE(platform::Pause::IsHeld());
    game->RunSeconds(2.5f);
    EXPECT_LT(Clock(), paused) << "the level goes on";
}

TEST_F(BackStepScenario, BackClosesOnlyTheTopWindow) {
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(game->RunUntilTruckIdle());
    // The restart question over the level; back is its "Cancel" and the level is kept.
    ASSERT_TRUE(game->Tap("TopWindow", "Root/BG/imgAgain"));
    ASSERT_EQ(ConfirmWindow::Asking(), ConfirmWindow::RestartQuestion);
    Back();
    EXPECT_EQ(ConfirmWindow::Asking(), "");
    EXPECT_EQ(game->State(), GameState::Battle);
    EXPECT_FALSE(autoplay::WindowOpen(SettingsWindow::WindowName)) << "one step only";
    // A prop's offer over the level: closed by back, the level runs again.
    ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/" + std::string(Name(PropType::Freeze))));
    ASSERT_TRUE(autoplay::WindowOpen(PropsWindow::WindowName));
    Back();
    EXPECT_FALSE(autoplay::WindowOpen(PropsWindow::WindowName));
    EXPECT_FALSE(platform::Pause::IsHeld());
}

TEST_F(BackStepScenario, OnTheMainScreenBackAsksBeforeQuitting) {
    game->RunSeconds(1.0f);
    ASSERT_EQ(game->State(), GameState::Main);
    Back();
    ASSERT_EQ(ConfirmWindow::Asking(), ConfirmWindow::QuitQuestion);
    EXPECT_FALSE(platform::Application::QuitRequested());
    ASSERT_TRUE(game->Tap("ConfirmWindow", "imgBG/button/btnNo"));
    EXPECT_FALSE(platform::Application::QuitRequested()) << "Cancel keeps the game";
    Back();
    ASSERT_TRUE(game->Tap("ConfirmWindow", "imgBG/button/btnYes"));
    EXPECT_TRUE(platform::Application::QuitRequested());
}

// The prop's buy card covers the board: the clock stands while it is up, as under an advert.
TEST_F(BackStepScenario, TheClockStandsWhileAPropIsOffered) {
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(game->RunUntilTruckIdle());
    ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/" + std::string(Name(PropType::Freeze))));
    ASSERT_TRUE(autoplay::WindowOpen(PropsWindow::WindowName));
    const int offered = Clock();
    game->RunSeconds(3.0f);
    EXPECT_EQ(Clock(), offered);
    ASSERT_TRUE(game->Tap("PropsWindow", "imgBG/btnClose"));
    game->RunSeconds(2.5f);
    EXPECT_LT(Clock(), offered);
}

}  // namespace
