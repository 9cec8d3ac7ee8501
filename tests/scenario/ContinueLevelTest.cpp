// A level left in the middle (quit, or killed from outside) is offered at the next start: continued with
// its board, clock and props, or started over with the props given back. A snapshot that cannot be used
// is discarded with a warning and the start goes on.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "game/LevelKeeper.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/LevelSnapshot.hpp"
#include "puzzle/TimeCTR.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"
#include "ui/ContinueWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <map>
#include <string>

namespace {

using Board = std::array<std::array<int32_t, 4>, 16>;
// These must be the keys the game itself reads its stock from: the tests seed through them and
// then check the result through Stock().
constexpr std::string_view kReorderStock = "OnlyOne_PROPNUM_Reorder";
constexpr std::string_view kPromptStock = "OnlyOne_PROPNUM_Prompt";

// Options for a run on a given folder, so that several runs in turn can share one saved state.
GameDriver::Options OnFolder(const std::filesystem::path& data) {
    GameDriver::Options options;
    options.dataDir = data;
    options.beforeStart = [] {
        // Only a fresh folder is seeded. A later run on the same folder must find what the earlier
        // one left; seeding again would put the Reorder stock back to 2 and the level back to 2,
        // and hide what the tests look for.
        if (!LocalSave::HasKey("HasGuide")) {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
            LocalSave::SetInt(kReorderStock, 2);
            LocalSave::SetInt(kPromptStock, 1);
        }
    };
    return options;
}

// Copies the fruits out by value, so the result can still be compared after the game it came from
// is gone. A slot of -1 is empty.
Board BoardOf(const GameMgr& game) {
    Board board{};
    for (size_t i = 0; i < board.size(); ++i) {
        board[i] = game.chessboard->plates[i].Fruits;
    }
    return board;
}

bool ContinueOffered() {
    return autoplay::WindowOpen(ContinueWindow::WindowName);
}

// The stock outside the level, as opposed to GameMgr's propNum, which holds the props of the
// attempt.
int Stock(PropType type) {
    return GameDataMgr::Instance().propCtr->Get(type).PropHasNum();
}

// What the first run left: the board after its last move, the clock then and the props of the attempt.
struct Left {
    Board board{};
    int clock = 0;
    std::map<PropType, int> props;
};

// Each test gets its own folder. A test usually fills it with PlayAndQuit and then opens a second
// driver on it, which stands for the next start of the game.
class ContinueLevel : public ::testing::Test {
protected:
    // Starts level 2 with one Reorder taken in, makes one move and quits a second and a half later.
    Left PlayAndQuit() {
        // The driver is local, so the quit is its destruction on return; everything in Left has to
        // be read before that. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        Left left;
        GameDriver game(OnFolder(m_data.Path()));
        EXPECT_FALSE(ContinueOffered());
        EXPECT_TRUE(game.Tap("MainWindow", "Root/StartBottom/Start"));
        EXPECT_TRUE(game.Tap("StartWindow", "imgBG/Bg/Reorder"));
        EXPECT_TRUE(game.Tap("StartWindow", "imgBG/btnStart"));
        EXPECT_TRUE(game.RunUntilState(GameState::Battle));
        EXPECT_TRUE(game.RunUntilTruckIdle());
        // After the plates come the locks, one per plate (only plate 3 is locked, at 2), and then
        // the fruits still to be dealt. The tests look for both again after continuing.
        game.ArrangeBoard({{1, 2, 3, -1}, {1, 1, -1, -1}, {2, 2, 2, -1}, {3, 3, -1, 4}}, {0, 0, 0, 2},
                          {4, 4, 4, 5, 5, 5, 5, 6});
        // Moves the 1 in slot 0 of plate 0 to the free slot 2 of plate 1, leaving plate 0 as {-1,
        // 2, 3, -1} and plate 1 as {1, 1, 1, -1}.
        EXPECT_TRUE(game.Drag(0, 0, 1, 2));
        game.RunSeconds(4.0f);
        left.board = BoardOf(game.Game());
        left.clock = game.Game().timeCTR->Timer();
        left.props = game.Game().propNum;
        EXPECT_EQ(left.props[PropType::Reorder], 1);
        // Seeded with 2, one taken into the attempt: 1 is left.
        EXPECT_EQ(Stock(PropType::Reorder), 1);
        EXPECT_GE(LevelKeeper::Instance().Writes(), 1);
        return left;
    }

    testsupport::TempDir m_data;
};

}  // namespace

TEST_F(ContinueLevel, AQuitLevelContinuesWithItsBoardClockAndProps) {
    const Left left = PlayAndQuit();
    GameDriver again(OnFolder(m_data.Path()));
    again.RunFrames(30);
    ASSERT_TRUE(ContinueOffered());
    EXPECT_EQ(ContinueWindow::Instance()->txtContinue->GetText(), "Continue level 2");
    ASSERT_TRUE(again.Tap(ContinueWindow::WindowName, "imgBG/button/btnContinue"));
    ASSERT_TRUE(again.RunUntilState(GameState::Battle));
    EXPECT_EQ(BoardOf(again.Game()), left.board);
    EXPECT_NEAR(again.Game().timeCTR->Timer(), left.clock, 1);
    EXPECT_EQ(again.Game().propNum, left.props);
    EXPECT_EQ(again.Game().chessboard->plates[3].UnlockTime(), 2) << "the lock as it stood";
    EXPECT_EQ(Stock(PropType::Reorder), 1) << "nothing taken from the stock again";
    EXPECT_EQ(again.Game().CarData->GetRemainFruitList(), (std::vector<int>{4, 4, 4, 5, 5, 5, 5, 6}));

    // Play goes on from there.
    ASSERT_TRUE(again.RunUntilTruckIdle());
    // Slot 0 of plate 0 was emptied by the move of the first run, so the 2 from plate 2 fits there
    // and makes {2, 2, 3, -1}. On any other board this drag would not give that plate.
    ASSERT_TRUE(again.Drag(2, 0, 0, 0));
    EXPECT_EQ(again.Game().chessboard->plates[0].Fruits, (std::array<int32_t, 4>{2, 2, 3, -1}));
}

TEST_F(ContinueLevel, StartOverGivesBackThePropsTakenInAndForgetsTheLevel) {
    const Left left = PlayAndQuit();
    {
        // The block ends this run before the third driver opens the same folder.
        GameDriver again(OnFolder(m_data.Path()));
        again.RunFrames(30);
        ASSERT_TRUE(ContinueOffered());
        ASSERT_TRUE(again.Tap(ContinueWindow::WindowName, "imgBG/button/btnStartOver"));
        EXPECT_FALSE(ContinueOffered());
        EXPECT_EQ(again.State(), GameState::Main);
        EXPECT_EQ(Stock(PropType::Reorder), 2) << "the unused Reorder is back";
        // Prompt was not taken into the attempt, so its stock stays at the seeded 1: only what was
        // taken comes back.
        EXPECT_EQ(Stock(PropType::Prompt), 1);
        EXPECT_NE(BoardOf(again.Game()), left.board) << "a fresh level 2";
    }
    GameDriver third(OnFolder(m_data.Path()));
    third.RunFrames(30);
    EXPECT_FALSE(ContinueOffered());
    EXPECT_EQ(Stock(PropType::Reorder), 2);
}

struct StaleCase {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string text;
    const char* reason;
};

class StaleSnapshot : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleSnapshot, IsDiscardedWithALogLineAndTheGameStarts) {
    testsupport::TempDir data;
    GameDriver::Options options = OnFolder(data.Path());
    const std::string text = GetParam().text;
    // The earlier hook is copied into the capture before the assignment replaces it. It runs
    // first, so the level is seeded as 2 when the snapshot text is put beside it.
    options.beforeStart = [text, first = options.beforeStart] {
        first();
        LocalSave::SetString(LevelKeeper::SNAPSHOT_KEY, text);
    };
    GameDriver game(options);
    game.RunFrames(30);
    EXPECT_FALSE(ContinueOffered());
    EXPECT_EQ(game.State(), GameState::Main);
    EXPECT_TRUE(game.Log().Contains(platform::LogLevel::Warning, "level snapshot discarded: "))
        << GetParam().name;
    EXPECT_TRUE(game.Log().Contains(GetParam().reason));
    EXPECT_EQ(LocalSave::GetString(LevelKeeper::SNAPSHOT_KEY), "");
    EXPECT_TRUE(game.StartLevel()) << "the start goes on as if there had been none";
}

// Called while the test parameters are built, before any game exists, so it may use only the
// snapshot type itself. ToText gives the text the format the game writes.
std::string SnapshotOfLevel(int level) {
    LevelSnapshot shot;
    shot.level = level;
    shot.enablePlateNum = 4;
    shot.clock = 10;
    shot.clockMax = 10;
    shot.props = {{PropType::Prompt, 0}, {PropType::Freeze, 0}, {PropType::Reorder, 0}};
    shot.propsTakenIn = shot.props;
    return shot.ToText();
}

INSTANTIATE_TEST_SUITE_P(Snapshots, StaleSnapshot,
                         ::testing::Values(StaleCase{"Garbage", "not a snapshot at all", "unreadable"},
                                           StaleCase{"OtherVersion", R"({"version": 99})", "version 99"},
                                           StaleCase{"OtherLevel", SnapshotOfLevel(5),
                                                     "it is of level 5, the game is at level 2"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The real program, killed in the middle of a level: the next start continues from the last move written.
TEST(ContinueAfterAKill, TheLevelGoesOnWithTheSameBoardClockAndProps) {
    const std::filesystem::path program = testsupport::BuiltProgram("plateful");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    testsupport::TempDir data;
    {
        // The preferences are closed at the end of this block, before the program opens the same
        // folder.
        platform::ScopedPrefs prefs(data.Path());
        LocalSave::SetInt("HasGuide", 1);
        LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 3);
        LocalSave::SetInt(kReorderStock, 1);
        LocalSave::SetInt(kPromptStock, 1);
        ASSERT_TRUE(LocalSave::SaveAll());
    }
    {
        testsupport::RunningProgram run(
            program, {"--headless", "--autoplay", "--seed", "2", "--frames", "200000", "--log-level", "debug",
                      "--data-dir", data.Str()});
        // A few moves into level 3, each batch written as it was made.
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(run.ReadUntil("Progress saved (level in play)")) << run.Output();
        }
        // SIGKILL cannot be caught, so no shutdown code gets to save: whatever is found afterwards
        // was written during play.
        run.Signal(SIGKILL);
        // Death by a signal is reported as its negated number; a program that had ended by itself
        // would fail here.
        EXPECT_EQ(run.Wait(), -SIGKILL);
        EXPECT_EQ(run.Output().find("autoplay: level 3 "), std::string::npos) << "still in the level";
    }
    std::optional<LevelSnapshot> kept;
    {
        platform::ScopedPrefs prefs(data.Path());
        std::string why;
        kept = LevelSnapshot::FromText(LocalSave::GetString(LevelKeeper::SNAPSHOT_KEY), why);
        ASSERT_TRUE(kept.has_value()) << why;
        EXPECT_EQ(kept->level, 3);
        EXPECT_EQ(kept->propsTakenIn.at(PropType::Reorder), 1) << "the bot takes every prop it holds";
        EXPECT_EQ(LocalSave::GetInt(kReorderStock), 0);
    }
    // The folder already has HasGuide, so OnFolder seeds nothing and the game stays at level 3.
    // Set back to 2, it would discard the snapshot as one of another level.
    GameDriver again(OnFolder(data.Path()));
    again.RunFrames(30);
    ASSERT_TRUE(ContinueOffered());
    ASSERT_TRUE(again.Tap(ContinueWindow::WindowName, "imgBG/button/btnContinue"));
    ASSERT_TRUE(again.RunUntilState(GameState::Battle));
    EXPECT_EQ(BoardOf(again.Game()), kept->fruits);
    EXPECT_NEAR(again.Game().timeCTR->Timer(), kept->clock, 1);
    EXPECT_EQ(again.Game().propNum, kept->props);
    // What was taken in is kept apart from what is left of it, since the bot may have used some
    // before the kill.
    EXPECT_EQ(again.Game().propNum_Init, kept->propsTakenIn);
}

TEST_F(ContinueLevel, ClosingTheOfferWithBackStartsOverAndLosesNoProp) {
    PlayAndQuit();
    GameDriver again(OnFolder(m_data.Path()));
    again.RunFrames(30);
    ASSERT_TRUE(ContinueOffered());
    platform::Input::FeedBack();
    again.RunFrames(30);
    EXPECT_FALSE(ContinueOffered());
    EXPECT_EQ(again.State(), GameState::Main);
    EXPECT_EQ(Stock(PropType::Reorder), 2);
    EXPECT_EQ(LocalSave::GetString(LevelKeeper::SNAPSHOT_KEY), "");
}

TEST_F(ContinueLevel, MovesCloseTogetherAreWrittenTogetherAtMostOnceASecond) {
    GameDriver game(OnFolder(m_data.Path()));
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.RunUntilTruckIdle());
    // Eight different fruits, so no move can bring equal ones together, and free slots for the
    // drags below.
    game.ArrangeBoard({{1, 2, -1, -1}, {3, 4, -1, -1}, {5, 6, -1, -1}, {7, 8, -1, -1}}, {}, {});
    // Longer than the one-second limit between writes, so that a write still due from the start of
    // the level is not counted below.
    game.RunSeconds(1.5f);
    const int before = LevelKeeper::Instance().Writes();
    // Six moves in about a second.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.Drag(0, 1, 1, 2));
        // Undoes the drag before it: the 2 goes to plate 1 and back, so each round finds the board
        // as the first one did.
        ASSERT_TRUE(game.Drag(1, 2, 0, 1));
    }
    // Room for one write at the start of the burst and one a second later; a write per move would
    // make six.
    EXPECT_LE(LevelKeeper::Instance().Writes() - before, 2);
    game.RunSeconds(1.2f);
    // The pause lets a write that was held back come out, which may add one more.
    EXPECT_LE(LevelKeeper::Instance().Writes() - before, 3);
    std::string why;
    const auto kept = LevelSnapshot::FromText(LocalSave::GetString(LevelKeeper::SNAPSHOT_KEY), why);
    ASSERT_TRUE(kept.has_value()) << why;
    EXPECT_EQ(kept->fruits, BoardOf(game.Game())) << "the last move is in the last write";
}
