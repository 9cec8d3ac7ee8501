// The simulated leaderboard: the two generated lists and their files, growth on victory, the rank curve
// and the climb shown after a level.
#include "economy/RankMgr.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "support/TestSupport.hpp"
#include "tables/RefDataMgr.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

using platform::LogLevel;

namespace {

// Real name table, a throw-away data folder.
class LeaderboardTest : public ::testing::Test {
protected:
    // The asset root is set before InitBasic, which loads the tables from it, and ClearAll first
    // removes whatever an earlier test left in the shared RefDataMgr.
    void SetUp() override {
        platform::Resources::SetRoot(testsupport::AssetRoot());
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(m_dir.Path());
    }
    void TearDown() override {
        platform::Storage::SetDataFolder(m_oldFolder);
        RefDataMgr::ClearAll();
    }

    // The manager is a singleton, so its two lists outlive a test. Tests here call Init or assign
    // the lists before they rely on the contents.
    static RankTop100Mgr& Top() { return RankTop100Mgr::Instance(); }
    std::filesystem::path File(std::string_view name) const { return m_dir.Path() / std::string(name); }
    // Replaces the whole file, in binary mode so that the bytes land unchanged. The stream is a
    // temporary that closes at the end of the statement, so the data is on disk when the method
    // returns.
    void WriteBytes(std::string_view name, std::string_view bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_oldFolder;
};

// A generated list: ranks 1..100 in order, named rows, first row at the base values and every step down
// within the generator's ranges.
void ExpectGeneratedList(const RankTop200SaveData& data) {
    // A failed ASSERT leaves this helper but not the test that called it; it is here to protect
    // the indexing below.
    ASSERT_EQ(data.Top100.size(), 100u);
    EXPECT_EQ(data.Top100[0].Score, RankTop100Mgr::TopScoreBase);
    EXPECT_EQ(data.Top100[0].Level, RankTop100Mgr::TopInitLevel);
    std::set<std::string> names;
    for (size_t i = 0; i < data.Top100.size(); ++i) {
        const RankInfo& row = data.Top100[i];
        EXPECT_EQ(row.RankRate, static_cast<int>(i) + 1);
        EXPECT_FALSE(row.Name.empty()) << i;
        names.insert(row.Name);
        if (i > 0) {
            // Steps are taken from the row above to this one, so a positive step means the list
            // falls. Over the 99 steps the score drops by 39600 to 188100 in total, and no two
            // neighbours are equal in score or level.
            const int scoreStep = data.Top100[i - 1].Score - row.Score;
            const int levelStep = data.Top100[i - 1].Level - row.Level;
            EXPECT_TRUE(scoreStep >= 400 && scoreStep <= 1900 && scoreStep % 100 == 0)
                << i << ": " << scoreStep;
            EXPECT_TRUE(levelStep >= 1 && levelStep <= 9) << i << ": " << levelStep;
        }
    }
    // A set drops duplicates, so 100 entries means that no name was drawn twice within this list.
    EXPECT_EQ(names.size(), 100u) << "names are distinct";
}

}  // namespace

TEST_F(LeaderboardTest, AFirstStartGeneratesBothListsAndWritesNothing) {
    platform::LogCapture capture;
    Top().Init();
    ExpectGeneratedList(Top().TopData_Score);
    ExpectGeneratedList(Top().TopData_Level);
    EXPECT_NE(Top().TopData_Score, Top().TopData_Level) << "the two lists are drawn independently";
    // One message for each list, since neither file exists in the fresh folder.
    EXPECT_EQ(capture.Count("重新创建一个"), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "重新创建一个"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "dataScore.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "dataLevel.json"));
    EXPECT_EQ(capture.Count("Name数量：100"), 2u);
    // Generated lists stay in memory after Init; the files appear when SaveOnGameExit is called.
    EXPECT_FALSE(std::filesystem::exists(File(RankTop100Mgr::TopDataSavePath_Score)));
    EXPECT_FALSE(std::filesystem::exists(File(RankTop100Mgr::TopDataSavePath_Level)));
}

TEST_F(LeaderboardTest, SavedListsLoadBackEqual) {
    Top().Init();
    Top().OnChange_Score();  // make the saved lists differ from any fresh one
    // These are copies, so they keep the saved state when the manager's lists are emptied below.
    const RankTop200SaveData score = Top().TopData_Score;
    const RankTop200SaveData level = Top().TopData_Level;
    {
        platform::LogCapture capture;
        Top().SaveOnGameExit();
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "成功保存！！！！！"));
    }
    // Emptying the lists means that equal contents after Init can have come from the files alone
    // and not from memory.
    Top().TopData_Score = {};
    Top().TopData_Level = {};
    platform::LogCapture capture;
    Top().Init();
    EXPECT_EQ(Top().TopData_Score, score);
    EXPECT_EQ(Top().TopData_Level, level);
    // Neither the regenerate message nor the name count may appear, which shows that both files
    // were accepted as they were.
    EXPECT_FALSE(capture.Contains("重新创建一个"));
    EXPECT_FALSE(capture.Contains("Name数量"));
}

TEST_F(LeaderboardTest, TheSaveLineIsLoggedOnlyWhenBothFilesWereWritten) {
    Top().Init();
    // The first case blocks both files. The second blocks just the level file, which proves that
    // one good write is not enough for the success line. The child "x" keeps the blocking folder
    // from being empty, so it cannot simply be replaced as an empty folder could.
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"the data folder is a file",
         [&] {
             testsupport::WriteRaw(m_dir.Path() / "plain", "a file");
             platform::Storage::SetDataFolder(m_dir.Path() / "plain");
         }},
        {"a folder stands where one file goes",
         [&] { std::filesystem::create_directories(File(RankTop100Mgr::TopDataSavePath_Level) / "x"); }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        entry.plant();
        platform::LogCapture capture;
        Top().SaveOnGameExit();
        EXPECT_FALSE(capture.Contains("成功保存")) << entry.what;
        // The empty text matches any message, so this asks for some error without fixing its
        // wording.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "")) << "the failed write is logged";
        // Undoes the first case; the second one builds its obstacle under m_dir and needs the
        // manager to write there again.
        platform::Storage::SetDataFolder(m_dir.Path());
    }
}

TEST_F(LeaderboardTest, AMissingShortOrUndecodableFileIsRegeneratedAndLoggedAndTheOtherFileIsKept) {
    const std::string level(RankTop100Mgr::TopDataSavePath_Level);
    // One row below the required 100, to test the exact boundary.
    RankTop200SaveData shortList;
    for (int i = 1; i <= 99; ++i) {
        shortList.Top100.push_back(RankInfo{i, 1000 - i, 50, "short"});
    }
    // These rows matter only as a valid file to cut in half. At the full 100 rows, a rejection
    // must come from the damage and not from the row count.
    RankTop200SaveData full;
    full.Top100.assign(100, RankInfo{3, 3, 3, "full"});
    const struct {
        const char* what;
        std::function<void()> plant;
        const char* logged;  // the warning that names the reason
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(File(level)); }, "重新创建一个"},
        {"99 rows", [&] { ASSERT_TRUE(SaveAndLoad::saveData(shortList, m_dir.Str(), level)); },
         "dataLevel.json: 99 rows, fewer than 100; 重新创建一个"},
        {"no rows", [&] { ASSERT_TRUE(SaveAndLoad::saveData(RankTop200SaveData{}, m_dir.Str(), level)); },
         "dataLevel.json: 0 rows, fewer than 100; 重新创建一个"},
        {"garbage", [&] { WriteBytes(level, "this is not a leaderboard"); }, "重新创建一个"},
        {"empty file", [&] { WriteBytes(level, ""); }, "重新创建一个"},
        {"cut in half",
         [&] {
             ASSERT_TRUE(SaveAndLoad::saveData(full, m_dir.Str(), level));
             const std::string bytes = testsupport::ReadRaw(File(level));
             // The file keeps a valid beginning but lacks its end, unlike the garbage case, which
             // is wrong from the first byte.
             WriteBytes(level, bytes.substr(0, bytes.size() / 2));
         },
         "重新创建一个"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RankTop200SaveData kept;
        // The generator numbers its rows from 1 to 100, so a list with rank 7 in each row cannot
        // be a generated one. Finding it after Init proves that the good file was loaded.
        kept.Top100.assign(100, RankInfo{7, 7, 7, "kept"});
        // Written again for each case, so the score file is valid whatever the previous round did,
        // and only the level file is under test.
        ASSERT_TRUE(SaveAndLoad::saveData(kept, m_dir.Str(), RankTop100Mgr::TopDataSavePath_Score));
        c.plant();
        platform::LogCapture capture;
        // Init runs again on the same singleton and has to replace the lists left by the previous
        // case.
        Top().Init();
        EXPECT_EQ(Top().TopData_Score, kept);
        ExpectGeneratedList(Top().TopData_Level);
        EXPECT_EQ(capture.Count("Name数量：100"), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.logged));
        EXPECT_EQ(capture.Count("重新创建一个"), 1u) << "only the bad file is regenerated";
    }
}

// The score list gains 200 to 900 points a row and keeps its levels; the level list gains 0 to 2
// levels a row and keeps its scores. Five rounds build on each other, so a row in the score list
// ends 1000 to 4500 points higher.
TEST_F(LeaderboardTest, AVictoryGrowsEveryRowInPlace) {
    Top().Init();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Taken as copies because the message changes the manager's rows in place; references
        // would show the new values and each rise would be 0.
        const RankTop200SaveData score = Top().TopData_Score;
        const RankTop200SaveData level = Top().TopData_Level;
        Send::SendMsg(SendType::Victory, {std::any(int32_t{round + 2})});
        ASSERT_EQ(Top().TopData_Score.Top100.size(), 100u);
        ASSERT_EQ(Top().TopData_Level.Top100.size(), 100u);
        for (size_t i = 0; i < 100; ++i) {
            const RankInfo& s = Top().TopData_Score.Top100[i];
            const int rise = s.Score - score.Top100[i].Score;
            EXPECT_TRUE(rise >= 200 && rise <= 900 && rise % 100 == 0) << i << ": " << rise;
            EXPECT_EQ(s.Level, score.Top100[i].Level);
            // Ranks stay tied to the position even when scores cross. Take rows 400 apart: if the
            // upper gains 200 and the lower 900, the lower ends 300 ahead, yet the rows are not
            // sorted again.
            EXPECT_EQ(s.RankRate, static_cast<int>(i) + 1);
            EXPECT_EQ(s.Name, score.Top100[i].Name);

            const RankInfo& l = Top().TopData_Level.Top100[i];
            const int levelRise = l.Level - level.Top100[i].Level;
            EXPECT_TRUE(levelRise >= 0 && levelRise <= 2) << i << ": " << levelRise;
            EXPECT_EQ(l.Score, level.Top100[i].Score);
            EXPECT_EQ(l.RankRate, static_cast<int>(i) + 1);
        }
    }
}

TEST(RankCurve, MapsScoresOntoRanks9999To6) {
    // A smaller rank is a better place. Scores under 1000, negative ones included, stay at 9999,
    // and scores above 100000000 stay at 6. The curve is uneven: going from 1000 to 3000 gains 45
    // ranks.
    const std::pair<int, int> cases[] = {
        {1000, 9999},    {2000, 9967},     {10000, 9904},  {50000, 9777}, {100000, 9684},
        {1000000, 9000}, {10000000, 6839}, {100000000, 6}, {0, 9999},     {-5, 9999},
        {999, 9999},     {200000000, 6},   {INT32_MAX, 6}, {3000, 9954},
    };
    for (const auto& [score, rank] : cases) {
        EXPECT_EQ(RankMgr::Instance().MapScoreToRank(score), rank) << score;
    }
}

TEST_F(LeaderboardTest, ThePlayersRowCarriesTheCurrentLevel) {
    // The store has to be open before the level is set, and GameDataMgr has to be initialised
    // after that so that it picks up level 7.
    platform::ScopedPrefs prefs(m_dir.Path());
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 7);
    GameDataMgr::Instance().Init();
    EXPECT_EQ(RankMgr::Instance().GetYourRank(10000), (RankInfo{9904, 10000, 7, "You"}));
    EXPECT_EQ(RankMgr::Instance().GetYourRank(0), (RankInfo{9999, 0, 7, "You"}));
}

TEST_F(LeaderboardTest, AWalkStepsByZeroOrTheGapAndStopsAtZero) {
    for (bool isUp : {true, false}) {
        SCOPED_TRACE(isUp);
        const std::vector<int> walk = RankMgr::Instance().GetRangeScore(1000, 40, isUp, 100);
        ASSERT_EQ(walk.size(), 40u);
        int previous = 1000;
        for (int value : walk) {
            // The sign is turned round for a falling walk, so one check serves both directions: a
            // step is 0 or 100. The last alternative allows a shorter step that ends at 0, the
            // floor.
            const int step = isUp ? value - previous : previous - value;
            EXPECT_TRUE(step == 0 || step == 100 || (value == 0 && step < 100)) << value;
            EXPECT_GE(value, 0);
            previous = value;
        }
    }
}

TEST_F(LeaderboardTest, ScoresBetweenTwoValuesRiseInHundredsUpToTheTop) {
    // This overload takes the top, the bottom and the number of values. The top 3050 is not a
    // multiple of 100 on purpose: 3050 / 100 * 100 is 3000, so the list ends below the score it
    // was given.
    const std::vector<int> scores = RankMgr::Instance().GetRangeScore(3050, 1000, 30);
    ASSERT_EQ(scores.size(), 30u);
    EXPECT_EQ(scores.back(), 3000) << "the last fraction is 1: the top, truncated to hundreds";
    for (size_t i = 0; i < scores.size(); ++i) {
        EXPECT_EQ(scores[i] % 100, 0);
        EXPECT_GE(scores[i], 1000);
        if (i > 0) {
            EXPECT_GE(scores[i], scores[i - 1]);
        }
    }
}

// The result runs from the best rank down: c.up neighbours, the new place, midNum - 1 rows
// between, the old place, then c.down neighbours. For 50000 to 100000 with 3 up and 2 down, the
// ranks are 9777 and 9684, so midNum is 93 and there are 3 + 93 + 2 + 1 = 99 rows.
TEST_F(LeaderboardTest, AClimbListsTheNeighboursAroundBothPlacesInRankOrder) {
    const struct {
        int goal;
        int last;
        int up;
        int down;
    } cases[] = {
        {3000, 1000, 10, 10}, {1000, 1000, 10, 10},   {100000, 50000, 3, 2},
        {2000, 0, 5, 5},      {500000, 499900, 0, 0}, {1000000, 900000, 4, 1},
    };
    RankMgr& ranks = RankMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.goal);
        const int rg = ranks.MapScoreToRank(c.goal);
        const int rs = ranks.MapScoreToRank(c.last);
        // Equal ranks would give 0 and a division by zero in the gap, so 1 is used and the two
        // places become neighbours.
        const int midNum = rs != rg ? rs - rg : 1;
        // Integer division cuts the gap down to whole hundreds: 50000 / 93 is 537, which becomes
        // 500. The logged ScoreGap is the value before this cut, 537.
        const int gap = (c.goal - c.last) / midNum / 100 * 100;
        platform::LogCapture capture;
        const std::vector<RankInfo> rows = ranks.GetFakedRankResult(c.goal, c.last, c.up, c.down);
        EXPECT_TRUE(
            capture.Contains(LogLevel::Info, fmt::format("分差{0} midNum:{1}  ScoreGap:{2}", c.goal - c.last,
                                                         midNum, (c.goal - c.last) / midNum)));

        // The rows are indexed below from these same numbers, so a wrong size has to end the test
        // here.
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.up + midNum + c.down + 1));
        const RankInfo& newPlace = rows[static_cast<size_t>(c.up)];
        const RankInfo& oldPlace = rows[static_cast<size_t>(c.up + midNum)];
        EXPECT_EQ(newPlace, (RankInfo{rg, c.goal, 0, "You_Ocupy_Up"}));
        // When both scores map to one rank, the old place is put one below the new one. For 1000
        // to 1000 that is 10000, past the 9999 at which the curve itself stops.
        EXPECT_EQ(oldPlace, (RankInfo{rs != rg ? rs : rg + 1, c.last, 0, "You_Ocupy"}));

        std::set<std::string> names;
        for (size_t i = 0; i < rows.size(); ++i) {
            const RankInfo& row = rows[i];
            EXPECT_EQ(row.RankRate, rg - c.up + static_cast<int>(i)) << i;
            EXPECT_EQ(row.Level, 0);
            if (i > 0) {
                EXPECT_LE(row.Score, rows[i - 1].Score) << i;
            }
            // The player's two rows are recognised by address, which works because both references
            // point into rows and rows is not changed.
            if (&row != &newPlace && &row != &oldPlace) {
                EXPECT_FALSE(row.Name.empty()) << i;
                names.insert(row.Name);
            }
        }
        EXPECT_EQ(names.size(), rows.size() - 2) << "neighbours have distinct names";
        for (int d = 0; d < c.up; ++d) {
            const int above = rows[static_cast<size_t>(d)].Score - c.goal;
            // With gap 500 and 3 rows above, the lead is 0, 500, 1000 or 1500. Testing gap == 0
            // first avoids a remainder by zero, and in that case the upper bound already forces
            // the lead to be 0.
            EXPECT_TRUE(above >= 0 && above <= gap * c.up && (gap == 0 || above % gap == 0)) << d;
        }
        for (int k = 0; k < c.down; ++k) {
            // The first row below the old place is at c.up + midNum + 1. In the case with 99 rows
            // that is 97, and the second and last is 98.
            const int below = c.last - rows[static_cast<size_t>(c.up + midNum + 1 + k)].Score;
            EXPECT_TRUE(below >= 0 && below <= gap * c.down && (gap == 0 || below % gap == 0)) << k;
        }
    }
}

// The same climb with its numbers written out: 3000 is rank 9954 and 1000 is rank 9999, so midNum
// is 45 and 10 + 45 + 10 + 1 makes 66 rows. The ranks run from 9954 - 10 to 9999 + 10.
TEST_F(LeaderboardTest, AClimbFrom1000To3000) {
    const std::vector<RankInfo> rows = RankMgr::Instance().GetFakedRankResult(3000, 1000, 10, 10);
    ASSERT_EQ(rows.size(), 66u);
    EXPECT_EQ(rows.front().RankRate, 9944);
    EXPECT_EQ(rows.back().RankRate, 10009);
    EXPECT_EQ(rows[10].Name, "You_Ocupy_Up");
    EXPECT_EQ(rows[10].RankRate, 9954);
    EXPECT_EQ(rows[55].Name, "You_Ocupy");
    EXPECT_EQ(rows[55].RankRate, 9999);
    // The gap is 2000 / 45 = 44, which becomes 0 when cut to hundreds, so the neighbours cannot
    // differ from the player's two scores.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[static_cast<size_t>(i)].Score, 3000)
            << "a zero gap keeps the rows above at the new score";
        EXPECT_EQ(rows[static_cast<size_t>(56 + i)].Score, 1000) << "and the rows below at the old one";
    }
}
