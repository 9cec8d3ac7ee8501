// Launch: the whole start-up in the first frame, its order as the log and the managers show it, and the
// flushes on focus loss and quit.
#include "game/Launch.hpp"

#include "GameFixture.hpp"
#include "frame/CoDelegator.hpp"
#include "frame/CrashCallBack.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/services/CrashCatcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr const char* kKey = "FlushProbe";
constexpr const char* kScoreFile = "dataScore.json";
constexpr const char* kLevelFile = "dataLevel.json";

class LaunchTest : public GameFixture {
protected:
    // Where the first line containing fragment was logged; the log's length when none was.
    size_t LineOf(std::string_view fragment) const {
        const auto& entries = log.Entries();
        auto found = std::find_if(entries.begin(), entries.end(), [&](const platform::LogEntry& entry) {
            return entry.text.find(fragment) != std::string::npos;
        });
        return static_cast<size_t>(found - entries.begin());
    }
    // What a fresh process would read from the data folder (not the store's in-memory map).
    int OnDisk() const { return platform::SqlitePrefsStore::Open(dir.Path())->GetInt(kKey, -1); }
    bool LeaderboardOnDisk() const {
        return std::filesystem::exists(DataFile(kScoreFile)) && std::filesystem::exists(DataFile(kLevelFile));
    }
    void RemoveLeaderboard() {
        std::filesystem::remove(DataFile(kScoreFile));
        std::filesystem::remove(DataFile(kLevelFile));
    }
};

TEST_F(LaunchTest, TheFirstFrameEndsOnTheMainScreenWithTheBoardBlocked) {
    Start();

    GameStateMgr& states = GameStateMgr::Instance();
    EXPECT_EQ(states.curState, GameState::Main);
    EXPECT_EQ(states.preState, GameState::Loading);
    const auto& open = WindowMgr::Instance().openList;
    EXPECT_THAT(open, Contains("MainWindow"));
    EXPECT_THAT(open, Contains("TopWindow"));
    EXPECT_THAT(open, Not(Contains("LoadingWindow")));
    PlayerInputMgr& input = PlayerInputMgr::Instance();
    ASSERT_EQ(input.InputStack.size(), 1u);
    EXPECT_EQ(input.CurState(), input.GetState(PlayerInputEnum::BlockInput));
    // The frame step opened the once-a-second gate first thing.
    EXPECT_FLOAT_EQ(TimeUpdateGapMgr::Instance().timer, 1.0f + kFrameSeconds);
}

TEST_F(LaunchTest, TheEntryObjectCarriesItsCompanionsAndSurvivesSceneLoads) {
    Start();
    platform::GameObject& entry = launch->gameObject();
    EXPECT_NE(entry.GetComponent<CoDelegator>(), nullptr);
    EXPECT_NE(entry.GetComponent<SoundMgr>(), nullptr);
    EXPECT_NE(entry.GetComponent<CrashCallBack>(), nullptr);
    EXPECT_TRUE(platform::CrashCatcher::IsInstalled());
    EXPECT_TRUE(entry.KeepAcrossLoads());
    EXPECT_EQ(&CoDelegator::Instance(), entry.GetComponent<CoDelegator>());
}

// The creation step, the tables, the leaderboard (row 16), the first-run event (row 20), then Main.
TEST_F(LaunchTest, StartUpRunsInItsFixedOrder) {
    Start();
    const std::vector<const char*> order = {
        " Launch Awake Begin......",
        " KoFrameWork Version:0.2.7",
        "【CrashCallBack :Try InitCarshCallBack",
        "LoadTable:<name> start",
        "LoadTable:<lv_chessbroad> end",
        kScoreFile,
        "UploadEvent:UnlockLevel:",
    };
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_LT(LineOf(order[i]), log.Entries().size()) << "never logged";
        if (i > 0) {
            EXPECT_LT(LineOf(order[i - 1]), LineOf(order[i]));
        }
    }
}

TEST_F(LaunchTest, StartUpAndTheMenuLogNoErrors) {
    Start();
    Frames(40);
    for (const platform::LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
    }
}

// Each loss of focus writes the preferences and the leaderboard files again; regaining it writes nothing.
TEST_F(LaunchTest, EveryFocusLossFlushesAndRegainingFocusDoesNot) {
    Start();
    LocalSave::SetInt(kKey, 7);
    ASSERT_EQ(OnDisk(), -1);
    RemoveLeaderboard();

    backend.RaiseFocus(false);
    engine.Frame();
    EXPECT_EQ(OnDisk(), 7);
    EXPECT_TRUE(LeaderboardOnDisk());

    RemoveLeaderboard();
    LocalSave::SetInt(kKey, 8);
    backend.RaiseFocus(true);
    engine.Frame();
    EXPECT_EQ(OnDisk(), 7);
    EXPECT_FALSE(LeaderboardOnDisk());

    // Two losses in a row (no gain between, as a headless script may send them) flush twice.
    for (int value : {9, 10}) {
        LocalSave::SetInt(kKey, value);
        RemoveLeaderboard();
        backend.RaiseFocus(false);
        engine.Frame();
        EXPECT_EQ(OnDisk(), value);
        EXPECT_TRUE(LeaderboardOnDisk());
    }
}

TEST_F(LaunchTest, QuittingFlushes) {
    Start();
    LocalSave::SetInt(kKey, 12);
    RemoveLeaderboard();
    backend.RaiseQuit();
    EXPECT_FALSE(engine.Frame());
    EXPECT_EQ(OnDisk(), 12);
    EXPECT_TRUE(LeaderboardOnDisk());
}

}  // namespace
