// The settings window played through the pointer: the pause it holds over a level, the switches that
// survive a restart of the game, and the language list.
#include "scenario/GameDriver.hpp"

#include "frame/LanguageMgr.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/DeviceHints.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Pause.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/BoxView.hpp"
#include "scene/SceneMgr.hpp"
#include "ui/SettingsWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fruits = std::array<int, 4>;
constexpr Fruits kEmpty = {-1, -1, -1, -1};
constexpr std::string_view kGear = "Root/BG/imgSetting";

// Starts the game with the tutorial marked as done and level 2 as the current one. A test that
// assigns its own beforeStart replaces this lambda whole, so it has to write both keys again.
GameDriver::Options PastTheGuide() {
    GameDriver::Options options;
    options.beforeStart = [] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt("CurLV", 2);
    };
    return options;
}

// A window that was never created counts as closed, as does one that exists but is not open, so
// this can be asked at any moment of a run.
bool SettingsOpen() {
    const SettingsWindow* window = SettingsWindow::Instance();
    return window != nullptr && window->hasOpen;
}

// Everything of a level that moves with time.
struct Moving {
    int clock = 0;
    float comboTime = 0.0f;
    float hintCoolDown = 0.0f;
    std::vector<glm::vec3> boxes;
    // The yardstick for the other values: the test measures how far they moved against the
    // difference of two of these readings.
    double gameTime = 0.0;

    // Reads the live singletons, so a GameDriver must exist and be in a level. Each call takes a
    // copy, which stays as it was while the game runs on.
    static Moving Now() {
        GameMgr& game = GameMgr::Instance();
        Moving now;
        now.clock = game.timeCTR->Timer();
        now.comboTime = game.ComboCTR->ComboTime;
        now.hintCoolDown = game.UsePromptPropCD;
        for (const auto& box : SceneMgr::Instance().BoxViews) {
            // Only boxes still on their way are recorded. If one arrived between two snapshots,
            // the lists would differ in length and the comparison would fail, just as it would for
            // a box that moved.
            if (box->box != nullptr && !box->IsComplete()) {
                now.boxes.push_back(box->box->transform().Position());
            }
        }
        now.gameTime = platform::Time::TimeSinceStart();
        return now;
    }
};

TEST(SettingsScenario, OverALevelEverythingStandsStillForAMinuteAndGoesOnFromThereOnResume) {
    GameDriver game(PastTheGuide());
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntilTruckIdle());
    // Plate 0 lacks one 5 in slot 3 and plate 1 offers it from slot 0, so a single drag completes
    // four of a kind. Plate 3 is full but mixed and forms no box, and slot 2 of plate 2 is free
    // for the later drags.
    game.ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, -1, -1}, {7, 7, 8, 8}}, {}, {1, 2, 3, 4});
    ASSERT_TRUE(game.Drag(1, 0, 0, 3));  // a box: the combo runs and the box rolls off
    ASSERT_TRUE(game.RunUntil([] { return !SceneMgr::Instance().BoxViews.empty(); }, 3.0f));
    // No hint was used, so the cooldown is set by hand. Four seconds outlast the roughly two that
    // run after the resume, so the value is still counting down when it is compared.
    game.Game().UsePromptPropCD = 4.0f;
    ASSERT_TRUE(game.Tap("TopWindow", kGear));
    ASSERT_TRUE(SettingsOpen());
    EXPECT_TRUE(platform::Pause::IsHeldBy(SettingsWindow::PauseHolder));
    // Taken once the window holds the pause, since the frames of the tap itself may still move the
    // clock, the combo and the box.
    const Moving paused = Moving::Now();
    ASSERT_FALSE(paused.boxes.empty()) << "a box should still be on its way";
    const Fruits plate3 = {7, 7, 8, 8};

    game.RunSeconds(60.0f);
    // The board takes no touch while the window is over it.
    game.Drag(3, 0, 2, 2);
    const Moving after = Moving::Now();
    EXPECT_EQ(after.clock, paused.clock);
    EXPECT_FLOAT_EQ(after.comboTime, paused.comboTime);
    EXPECT_FLOAT_EQ(after.hintCoolDown, paused.hintCoolDown);
    EXPECT_EQ(after.boxes, paused.boxes);
    EXPECT_DOUBLE_EQ(after.gameTime, paused.gameTime);
    // Had the drag gone through, the 7 from slot 0 would now lie on plate 2 and this plate would
    // no longer match.
    const Plate& held = game.Game().chessboard->plates[3];
    EXPECT_EQ((Fruits{held.Fruits[0], held.Fruits[1], held.Fruits[2], held.Fruits[3]}), plate3);

    ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/btnResume"));
    EXPECT_FALSE(platform::Pause::IsHeld());
    // Game time that already passed while the tap finished. It is added to the expected total
    // below: if 0.05 s ran here, 2.05 s must have passed after the next two seconds.
    const double resumedAt = platform::Time::TimeSinceStart() - paused.gameTime;
    EXPECT_LT(resumedAt, 0.2) << "only the frames of the tap's release ran";
    game.RunSeconds(2.0f);
    const Moving later = Moving::Now();
    EXPECT_NEAR(later.gameTime - paused.gameTime, 2.0 + resumedAt, 1e-3);
    // The combo and the hint cooldown must lose exactly the game time that passed, with nothing
    // taken for the minute under the window. A cooldown of 3.9 at the pause would read 1.85 after
    // 2.05 s.
    EXPECT_NEAR(later.comboTime, paused.comboTime - static_cast<float>(later.gameTime - paused.gameTime),
                1e-3);
    EXPECT_NEAR(later.hintCoolDown,
                paused.hintCoolDown - static_cast<float>(later.gameTime - paused.gameTime), 1e-3);
    // The clock shows whole numbers, so the drop depends on where within a count the pause fell.
    // The range leaves room for that, while a minute that leaked through would far exceed it.
    EXPECT_GE(paused.clock - later.clock, 1);
    EXPECT_LE(paused.clock - later.clock, 3);
    // The same drag that did nothing under the window, so the window was what held it back and not
    // the move itself.
    ASSERT_TRUE(game.Drag(3, 0, 2, 2)) << "the board answers again";
    EXPECT_EQ(game.Game().chessboard->plates[2].Fruits[2], 7);
}

// Losing the window's focus (another window clicked, the page hidden) during a level opens the settings
// window's pause, unless the player turned "PauseOnFocusLoss" off; on the main screen nothing opens.
struct FocusLossCase {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters and digits.
    const char* name;
    bool inLevel;
    int pauseOnFocusLoss;  // -1: never set (on by default)
    bool pauses;
};

class FocusLoss : public ::testing::TestWithParam<FocusLossCase> {};

TEST_P(FocusLoss, PausesTheLevelUnlessTurnedOff) {
    const FocusLossCase& c = GetParam();
    GameDriver::Options options = PastTheGuide();
    // Takes the place of the lambda from PastTheGuide, hence the two repeated keys. The row is
    // captured by value, so the lambda holds its own copy.
    options.beforeStart = [c] {
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt("CurLV", 2);
        // For -1 the key is left unwritten, so the row tests the built-in default and not a stored
        // 1.
        if (c.pauseOnFocusLoss >= 0) {
            LocalSave::SetInt(SettingsMgr::PAUSE_ON_FOCUS_LOSS_KEY, c.pauseOnFocusLoss);
        }
    };
    GameDriver game(options);
    if (c.inLevel) {
        ASSERT_TRUE(game.StartLevel());
        ASSERT_TRUE(game.RunUntilTruckIdle());
    }
    const int clock = game.Game().timeCTR->Timer();
    game.LoseFocus();
    game.RunSeconds(5.0f);
    EXPECT_EQ(SettingsOpen(), c.pauses);
    EXPECT_EQ(platform::Pause::IsHeldBy(SettingsWindow::PauseHolder), c.pauses);
    if (c.inLevel) {
        // Tests both directions: a paused clock must read the same after five seconds, and an
        // unpaused one must have moved.
        EXPECT_EQ(game.Game().timeCTR->Timer() == clock, c.pauses)
            << "clock " << clock << " -> " << game.Game().timeCTR->Timer();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusLoss,
                         ::testing::Values(FocusLossCase{"InALevelByDefault", true, -1, true},
                                           FocusLossCase{"InALevelTurnedOff", true, 0, false},
                                           FocusLossCase{"OnTheMainScreen", false, -1, false}),
                         [](const ::testing::TestParamInfo<FocusLossCase>& row) {
                             return std::string(row.param.name);
                         });

// The desktop has no vibration motor: its switch is not shown there; the browser shows it.
struct SwitchesCase {
    const char* name;
    bool canVibrate;
};

class SettingsSwitches : public ::testing::TestWithParam<SwitchesCase> {
protected:
    // Runs before the test body creates its game, so the game starts with the hint in place. The
    // first two hints, for fruit marks and reduced motion, are fixed to false so that the defaults
    // checked below do not depend on the machine.
    void SetUp() override {
        platform::DeviceHints::Override(platform::DeviceHints{false, false, GetParam().canVibrate});
    }
    // The override is static and would otherwise carry over into the tests that follow in the same
    // process.
    void TearDown() override { platform::DeviceHints::Override(std::nullopt); }
};

TEST_P(SettingsSwitches, TheSwitchesAndTheLanguageSurviveARestartOfTheGame) {
    const bool vibrates = GetParam().canVibrate;
    // Declared outside the inner block so that the folder outlives the first game and the second
    // one can read what it saved.
    testsupport::TempDir data;
    {
        GameDriver::Options options = PastTheGuide();
        options.dataDir = data.Path();
        GameDriver game(options);
        ASSERT_TRUE(game.Tap("TopWindow", kGear));
        ASSERT_TRUE(SettingsOpen());
        EXPECT_FALSE(platform::Pause::IsHeld()) << "the main screen has nothing to pause";
        EXPECT_FALSE(SettingsWindow::Instance()->btnResume->gameObject().ActiveSelf());
        ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/Toggles/rowMusic/btnSwitch"));
        EXPECT_FALSE(SoundMgr::Instance().bgSource()->IsPlaying()) << "music off is heard at once";
        ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/Toggles/rowSound/btnSwitch"));
        EXPECT_FLOAT_EQ(SoundMgr::Instance().soundSource()->Volume(), 0.0f);
        // Tap reports false for a switch that is not shown, so one line covers both builds. In the
        // browser row it also turns vibration off, which the check after the restart relies on.
        EXPECT_EQ(game.Tap("SettingsWindow", "imgBG/Toggles/rowVibrate/btnSwitch"), vibrates);
        // The defaults: no marks, full motion, the clock, and a pause when the game loses focus.
        EXPECT_FALSE(SettingsMgr::Instance().FruitMarks());
        EXPECT_FALSE(SettingsMgr::Instance().ReduceMotion());
        EXPECT_FALSE(SettingsMgr::Instance().Relaxed());
        EXPECT_TRUE(SettingsMgr::Instance().PauseOnFocusLoss());
        // Each tap flips a default just checked: marks, motion and relaxed go from off to on, the
        // pause on focus loss from on to off. After the restart a value that was not saved would
        // show up as its default.
        for (const char* row : {"rowMarks", "rowMotion", "rowRelaxed", "rowPause"}) {
            ASSERT_TRUE(game.Tap("SettingsWindow", std::string("imgBG/Toggles/") + row + "/btnSwitch"))
                << row;
        }
        ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/Languages/btnLang15"));
        EXPECT_EQ(LanguageMgr::Instance().CurLang(), 15);
        ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/btnClose"));
        EXPECT_FALSE(SettingsOpen());
        game.LoseFocus();
    }
    // No beforeStart this time: whatever the second game knows, the finished tutorial included,
    // must come from the data folder.
    GameDriver::Options options;
    options.dataDir = data.Path();
    GameDriver again(options);
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_FALSE(SettingsMgr::Instance().OpenSound());
    // With a motor the switch was tapped, so vibration is now off; without one it could not be
    // tapped and keeps its default, on.
    EXPECT_EQ(SettingsMgr::Instance().OpenVibrate(), !vibrates);
    EXPECT_TRUE(SettingsMgr::Instance().FruitMarks());
    EXPECT_TRUE(SettingsMgr::Instance().ReduceMotion());
    EXPECT_TRUE(SettingsMgr::Instance().Relaxed());
    EXPECT_FALSE(SettingsMgr::Instance().PauseOnFocusLoss());
    // The fallback is 1, so a missing key would fail here; only a stored 0 passes.
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::PAUSE_ON_FOCUS_LOSS_KEY, 1), 0) << "the key the pause reads";
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 15);
    EXPECT_FALSE(SoundMgr::Instance().bgSource()->IsPlaying()) << "the main music stays off";
    ASSERT_TRUE(again.Tap("TopWindow", kGear));
    platform::GameObject* knob = SettingsWindow::Instance()->btnMusic->gameObject().Find("knob");
    ASSERT_NE(knob, nullptr);
    // The knob sits left of the switch's centre when off, so a negative x shows that the window
    // draws the loaded value.
    EXPECT_LT(knob->GetComponent<platform::RectTransform>()->AnchoredPosition().x, 0.0f) << "shown off";
    ASSERT_TRUE(again.Tap("SettingsWindow", "imgBG/Toggles/rowMusic/btnSwitch"));
    EXPECT_TRUE(SoundMgr::Instance().bgSource()->IsPlaying()) << "music on starts the main music again";
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsSwitches,
                         ::testing::Values(SwitchesCase{"Desktop", false}, SwitchesCase{"Browser", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Until the player chooses, fruit marks and reduced motion follow what the system asks for (the page's
// prefers-contrast and prefers-reduced-motion); the player's choice then wins.
TEST(SettingsDefaults, FollowTheSystemUntilThePlayerChooses) {
    GameDriver game(PastTheGuide());
    // Set after the game has started, so the getters have to consult the hints when asked and not
    // just once at startup.
    platform::DeviceHints::Override(platform::DeviceHints{true, true, false});
    EXPECT_TRUE(SettingsMgr::Instance().FruitMarks());
    EXPECT_TRUE(SettingsMgr::Instance().ReduceMotion());
    // Both choices are the opposite of what the system asks for, so the checks below can pass only
    // if the choice outranks the hint.
    SettingsMgr::Instance().SetReduceMotion(false);
    SettingsMgr::Instance().SetFruitMarks(false);
    EXPECT_FALSE(SettingsMgr::Instance().FruitMarks());
    EXPECT_FALSE(SettingsMgr::Instance().ReduceMotion());
    platform::DeviceHints::Override(std::nullopt);
}

TEST(SettingsScenario, RestartFromTheWindowStartsTheLevelOverAndLetsTimeRun) {
    GameDriver game(PastTheGuide());
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntilTruckIdle());
    game.RunSeconds(3.0f);
    // Estimates the clock's starting value from the three seconds just played. If the level began
    // at 300, the clock reads about 297 and this gives 300; after the restart at least 299 is
    // required, which a level merely resumed would miss.
    const int full = game.Game().timeCTR->Timer() + 3;
    ASSERT_TRUE(game.Tap("TopWindow", kGear));
    ASSERT_TRUE(game.Tap("SettingsWindow", "imgBG/btnRestart"));
    EXPECT_TRUE(platform::Pause::IsHeld()) << "the question holds the level as the window did";
    ASSERT_TRUE(game.Tap("ConfirmWindow", "imgBG/button/btnYes"));
    EXPECT_FALSE(platform::Pause::IsHeld());
    EXPECT_FALSE(SettingsOpen());
    EXPECT_GE(game.Game().timeCTR->Timer(), full - 1);
    ASSERT_TRUE(game.RunUntilState(GameState::Battle, 5.0f)) << "the level starts over with its truck";
    const int before = game.Game().timeCTR->Timer();
    game.RunSeconds(2.0f);
    EXPECT_LT(game.Game().timeCTR->Timer(), before);
}

}  // namespace

namespace {

// The line a run that saves nothing adds to the card, and only such a run.
std::optional<std::string> ReadOnlyLine() {
    platform::Transform* line =
        SettingsWindow::Instance()->transform().Find("imgBG/" + std::string(SettingsWindow::ReadOnlyLabel));
    // Asks for the whole hierarchy, so a line under a switched-off parent counts as hidden too.
    if (line == nullptr || !line->gameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* text = line->gameObject().GetComponent<platform::Text>();
    return text != nullptr ? std::optional<std::string>(text->GetText()) : std::nullopt;
}

}  // namespace

TEST(SettingsReadOnly, TheCardSaysWhenTheRunSavesNothing) {
    // The normal run comes second, so a read-only line left over from the first pass would be
    // noticed.
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        // Set before the game is created, so the whole run, its start included, falls under the
        // flag.
        platform::Storage::SetReadOnly(readOnly);
        {
            GameDriver game(PastTheGuide());
            ASSERT_TRUE(game.Tap("TopWindow", kGear));
            ASSERT_TRUE(SettingsOpen());
            if (readOnly) {
                EXPECT_EQ(ReadOnlyLine(), "Playing without saving (--read-only)");
            } else {
                EXPECT_EQ(ReadOnlyLine(), std::nullopt);
            }
        }
        // Comes after the inner block has destroyed the game, so its shutdown still runs under the
        // flag it was started with.
        platform::Storage::SetReadOnly(false);
    }
}
