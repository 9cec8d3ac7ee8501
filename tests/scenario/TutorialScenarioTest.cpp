// The guided first level and the chest hint, played through the pointer from a fresh data folder.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/ui/RectTransform.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "tutorial/ConditionGuideItem.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideState.hpp"
#include "tutorial/GuideSteps.hpp"
#include "tutorial/GuideWindow.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

namespace {

using Fruits = std::array<int, 4>;

class TutorialScenario : public ::testing::Test {
protected:
    void Start(GameDriver::Options options = {}) { game = std::make_unique<GameDriver>(std::move(options)); }

    template <typename T>
    [[nodiscard]] static bool StepIs() {
        const GuideStep* step = GuideMgr::Instance().CurStep;
        return step != nullptr && typeid(*step) == typeid(T);
    }
    [[nodiscard]] static bool GuideOpen() { return autoplay::WindowOpen(GuideWindow::WindowName); }
    // The control the hand is a child of, as a path under its window ("" when under none).
    [[nodiscard]] static const platform::GameObject* HandParent() {
        const GuideWindow* guide = GuideWindow::Instance();
        const platform::Transform* parent = guide != nullptr && guide->clickGuide != nullptr
                                                ? guide->clickGuide->transform().Parent()
                                                : nullptr;
        return parent != nullptr ? &parent->gameObject() : nullptr;
    }
    [[nodiscard]] static const platform::GameObject* Control(std::string_view window, std::string_view path) {
        const BaseWindow* win = WindowMgr::Instance().FindWindow(window);
        return win != nullptr ? win->gameObject().Find(path) : nullptr;
    }
    [[nodiscard]] Fruits Slots(int plate) const {
        const Plate& p = game->Game().chessboard->plates[static_cast<size_t>(plate)];
        return {p.Fruits[0], p.Fruits[1], p.Fruits[2], p.Fruits[3]};
    }
    [[nodiscard]] static int HintStock() {
        return GameDataMgr::Instance().propCtr->Get(PropType::Prompt).PropHasNum();
    }
    [[nodiscard]] static bool GuidedInput() {
        return dynamic_cast<GuideState*>(PlayerInputMgr::Instance().CurState()) != nullptr;
    }
    // Ends the game and starts it again on a copy of its data folder, as a kill would leave it (the
    // driver's own folder goes with the game). The writer thread's queued replaces finish first: a copy
    // taken while one renames its temporary file over the target finds the temporary gone.
    void RestartFromItsFiles() {
        platform::BackgroundSync::Finish();
        std::filesystem::copy(game->DataDir(), kept.Path(), std::filesystem::copy_options::recursive);
        game.reset();
        GameDriver::Options again;
        again.dataDir = kept.Path();
        Start(again);
    }

    testsupport::TempDir kept;  // outlives the game started on it
    std::unique_ptr<GameDriver> game;
};

TEST_F(TutorialScenario, AFreshStartWalksThroughEveryStepAndHandsBackThePlay) {
    Start();
    EXPECT_EQ(LocalSave::GetInt("HasGuide"), 1) << "written when the tutorial starts";
    EXPECT_EQ(HintStock(), 1) << "the tutorial's extra hint prop";

    // 1. The hand on the start button; the dim layer keeps every other button from the finger.
    ASSERT_TRUE(game->RunUntil([] { return StepIs<GuideClickStartGame>() && GuideOpen(); }, 1.0f));
    EXPECT_EQ(HandParent(), Control("MainWindow", "Root/StartBottom/Start"));
    const auto ranking = autoplay::UiPoint("MainWindow", "Root/StartBottom/Ranking");
    ASSERT_TRUE(ranking.has_value());
    game->TapAt(*ranking);
    game->RunSeconds(0.5f);
    EXPECT_FALSE(autoplay::WindowOpen("RankingWindow"));
    ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/Start"));

    // 2. The hint prop in the level-start dialog, then its start button.
    ASSERT_TRUE(game->RunUntil([] { return StepIs<GuideClickEquipPropAndStartGame>(); }, 1.0f));
    EXPECT_EQ(HandParent(), Control("StartWindow", "imgBG/Bg/Prompt"));
    ASSERT_TRUE(game->Tap("StartWindow", "imgBG/Bg/Prompt"));
    EXPECT_EQ(HandParent(), Control("StartWindow", "imgBG/btnStart"));
    ASSERT_TRUE(game->Tap("StartWindow", "imgBG/btnStart"));

    // 3. Back in the level, the hand drags the fourth fruit onto plate 0.
    ASSERT_TRUE(game->RunUntil([] { return StepIs<GuideDrag>(); }, 2.0f));
    ASSERT_TRUE(game->RunUntilState(GameState::Battle, 3.0f));
    ASSERT_TRUE(game->RunUntil([] { return GuideOpen() && GuidedInput(); }, 2.0f));
    EXPECT_EQ(game->Game().propNum[PropType::Prompt], 1);
    const Fruits plate0 = Slots(0);
    const Fruits plate1 = Slots(1);
    const Fruits plate2 = Slots(2);
    ASSERT_EQ(plate0, (Fruits{1, 1, 1, -1}));
    // A press on any other fruit is ignored.
    ASSERT_TRUE(game->Drag(2, 1, 0, 3));
    EXPECT_EQ(Slots(0), plate0);
    EXPECT_EQ(Slots(2), plate2);
    // The guided fruit released anywhere but the target goes back.
    ASSERT_TRUE(game->Drag(1, 0, 2, 0));
    EXPECT_EQ(Slots(1), plate1);
    EXPECT_EQ(Slots(2), plate2);
    EXPECT_TRUE(StepIs<GuideDrag>());
    // The player learns without losing time: the clock stands still through the guided steps.
    const int clock = game->Game().timeCTR->Timer();
    game->RunSeconds(3.0f);
    EXPECT_EQ(game->Game().timeCTR->Timer(), clock);
    // Onto the target plate, over one of its fruits rather than the empty slot: the box forms at once
    // and the tutorial moves on during that release.
    ASSERT_TRUE(game->Drag(1, 0, 0, 0));
    EXPECT_EQ(Slots(0), (Fruits{-1, -1, -1, -1}));
    EXPECT_TRUE(StepIs<GuideDrag2>());

    // 4. Plate 3's fruit onto the slot just emptied on plate 1.
    EXPECT_TRUE(GuideOpen());
    const Fruits before = Slots(1);
    ASSERT_TRUE(game->Drag(1, 1, 1, 0));  // not the guided fruit
    EXPECT_EQ(Slots(1), before);
    EXPECT_TRUE(StepIs<GuideDrag2>());
    ASSERT_TRUE(game->Drag(3, 0, 1, 0));
    EXPECT_EQ(Slots(1)[0], 3);
    ASSERT_TRUE(StepIs<GuideUseProp>());

    // 5. The hint button; the prop is used a second after the tap and the tutorial ends.
    EXPECT_EQ(HandParent(), Control("MainWindow", "Root/MainBottom/Prompt"));
    ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/Prompt"));
    ASSERT_TRUE(game->RunUntil([] { return GuideMgr::Instance().CurStep == nullptr; }, 2.0f));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(GuideOpen());
    EXPECT_FALSE(GuidedInput());
    EXPECT_EQ(game->State(), GameState::Battle);
    EXPECT_EQ(game->Log().Count("一次"), 1u);
    EXPECT_EQ(game->Game().timeCTR->Timer(), clock) << "the whole tutorial took no time off the clock";
    game->RunSeconds(2.5f);
    EXPECT_LT(game->Game().timeCTR->Timer(), clock) << "after its last step the clock runs";
}

TEST_F(TutorialScenario, ASecondStartShowsNoTutorialAndGrantsNoSecondHint) {
    Start();
    ASSERT_TRUE(game->RunUntil([] { return GuideOpen(); }, 1.0f));
    // Killed here: only what the tutorial's start flushed is on disk.
    RestartFromItsFiles();
    game->RunSeconds(1.0f);
    EXPECT_EQ(GuideMgr::Instance().CurStep, nullptr);
    EXPECT_FALSE(GuideOpen());
    EXPECT_EQ(HintStock(), 1);
    EXPECT_TRUE(game->StartLevel());
}

TEST_F(TutorialScenario, TheChestHintShowsOnceOnTheMainScreenWhenTheChestCanFirstBeOpened) {
    GameDriver::Options options;
    options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
    Start(options);
    // Not in a level: the chest button is out of view there.
    ASSERT_TRUE(game->StartLevel());
    CurrencyMgr::Instance().SetGold(6000.0);
    game->RunSeconds(1.0f);
    EXPECT_FALSE(GuideOpen());
    game->Game().timeCTR->StartTimeCount(1);
    ASSERT_TRUE(game->RunUntilState(GameState::GameOver, 6.0f));
    ASSERT_TRUE(game->Tap("FailWindow", "imgBG/btnYes"));
    ASSERT_TRUE(game->RunUntilState(GameState::Main, 2.0f));

    ASSERT_TRUE(game->RunUntil([] { return GuideOpen(); }, 1.0f));
    EXPECT_EQ(HandParent(), Control("MainWindow", "Root/StartBottom/treasure chest"));
    // No step runs, so no caption shows (not the template's first-level line).
    game->RunFrames(2);
    ASSERT_NE(GuideWindow::Instance(), nullptr);
    ASSERT_NE(GuideWindow::Instance()->captionObj, nullptr);
    EXPECT_FALSE(GuideWindow::Instance()->captionObj->ActiveInHierarchy());
    // Only the chest takes the finger.
    EXPECT_FALSE(autoplay::UiTappable("MainWindow", "Root/StartBottom/Start"));
    ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/treasure chest"));
    EXPECT_TRUE(autoplay::WindowOpen("GoldItemWindow"));
    game->RunFrames(2);
    EXPECT_FALSE(GuideOpen());
    EXPECT_TRUE(LocalSave::GetBool(GuideOpenChest::Key));
    ASSERT_TRUE(game->Tap("GoldItemWindow", "Root/btnOK"));

    // Never again, in this run or the next.
    CurrencyMgr::Instance().SetGold(60000.0);
    game->RunSeconds(1.0f);
    EXPECT_FALSE(GuideOpen());
    game->LoseFocus();
    RestartFromItsFiles();
    game->RunSeconds(1.0f);
    EXPECT_FALSE(GuideOpen());
}

// Flags of a broken save are read as not set and crash nothing; a lost tutorial flag on a later level
// skips the tutorial rather than running it on a board it cannot follow.
struct BrokenFlags {
    const char* name;
    std::function<void()> write;
    int level;
    bool tutorial;
};

void PrintTo(const BrokenFlags& flags, std::ostream* out) {
    *out << flags.name;
}

class TutorialBrokenFlags : public TutorialScenario, public ::testing::WithParamInterface<BrokenFlags> {};

TEST_P(TutorialBrokenFlags, AreReadAsTheirDefault) {
    const BrokenFlags& flags = GetParam();
    GameDriver::Options options;
    options.beforeStart = [&flags] {
        flags.write();
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, flags.level);
    };
    Start(options);
    game->RunSeconds(0.5f);
    EXPECT_EQ(GuideMgr::Instance().CurStep != nullptr, flags.tutorial);
    EXPECT_EQ(LocalSave::GetInt("HasGuide"), 1);
    EXPECT_EQ(game->State(), GameState::Main);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TutorialBrokenFlags,
    ::testing::Values(BrokenFlags{"TextFlag", [] { LocalSave::SetString("HasGuide", "1"); }, 1, true},
                      BrokenFlags{"TwoFlag", [] { LocalSave::SetInt("HasGuide", 2); }, 1, true},
                      BrokenFlags{"FloatChestFlag",
                                  [] {
                                      LocalSave::SetInt("HasGuide", 1);
                                      LocalSave::SetFloat("GuideOpenChest", 1.0f);
                                  },
                                  1, false},
                      BrokenFlags{"LostFlagLaterLevel", [] {}, 4, false}),
    [](const ::testing::TestParamInfo<BrokenFlags>& param) { return std::string(param.param.name); });

}  // namespace
