// Runs of the real program ended from outside: killed right after a win, asked to end by a signal, and
// started twice on one data folder.
#include "economy/MesUploadMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RunFromOutside : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(m_program)) << "build the plateful target first: " << m_program;
        // A player past the guided level.
        platform::ScopedPrefs prefs(m_data.Path());
        LocalSave::SetInt("HasGuide", 1);
        ASSERT_TRUE(LocalSave::SaveAll());
    }

    // A self-playing headless run on the data folder; info lines carry the bot's results.
    std::vector<std::string> BotRun(int seed) const {
        // The frame cap only ends a run whose awaited line never comes.
        return {"--headless", "--autoplay",  "--seed", std::to_string(seed), "--frames",
                "200000",     "--log-level", "info",   "--data-dir",         m_data.Str()};
    }

    int SavedLevel() const {
        platform::ScopedPrefs prefs(m_data.Path());
        return LocalSave::GetInt(GameDataMgr::CUR_LEVEL, 1);
    }

    // How often each level was reported unlocked in the analytics file.
    std::map<int, int> UnlockReports() const {
        std::map<int, int> reports;
        std::istringstream lines(testsupport::ReadRaw(m_data.Path() / "analytics.jsonl"));
        const std::string marker = "UploadEvent:UnlockLevel:";
        for (std::string line; std::getline(lines, line);) {
            if (size_t at = line.find(marker); at != std::string::npos) {
                ++reports[std::stoi(line.substr(at + marker.size()))];
            }
        }
        return reports;
    }

    // Names in the data folder that say a file was found unreadable and moved aside.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_data.Path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    fs::path m_program = testsupport::BuiltProgram("plateful");
    testsupport::TempDir m_data;
};

TEST_F(RunFromOutside, ALevelWonJustBeforeASigkillIsSavedAndReportedOnce) {
    {
        testsupport::RunningProgram run(m_program, BotRun(2));
        ASSERT_TRUE(run.ReadUntil("autoplay: level 2 won")) << run.Output();
        run.Signal(SIGKILL);
        EXPECT_EQ(run.Wait(), -SIGKILL);
    }
    EXPECT_EQ(SavedLevel(), 3);
    {
        // The next run goes on from level 3 and is killed after winning it.
        testsupport::RunningProgram run(m_program, BotRun(3));
        ASSERT_TRUE(run.ReadUntil("autoplay: level 3 won")) << run.Output();
        run.Signal(SIGKILL);
        run.Wait();
        EXPECT_EQ(run.Output().find("[error]"), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find("重新创建一个"), std::string::npos) << run.Output();
    }
    EXPECT_EQ(SavedLevel(), 4);
    // Levels 1 (the first run), 2, 3 and 4 unlocked, each reported once.
    EXPECT_EQ(UnlockReports(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    const testsupport::RunResult again =
        testsupport::RunProgram(m_program, "--headless --frames 60 --data-dir " + m_data.Str());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("重新创建一个"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("[error]"), std::string::npos) << again.output;
    EXPECT_EQ(MovedAside(), std::vector<std::string>{});
}

TEST_F(RunFromOutside, QuitSignalsEndTheRunCleanlyAndSave) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        const int before = SavedLevel();
        testsupport::RunningProgram run(m_program, BotRun(2));
        ASSERT_TRUE(run.ReadUntil("autoplay: level " + std::to_string(before) + " won")) << run.Output();
        // Mid-way into the next level, with coins from its boxes not yet written.
        ASSERT_TRUE(run.ReadUntil("新解锁的水果Index")) << run.Output();
        run.Signal(number);
        run.ReadToEnd();
        EXPECT_EQ(run.Wait(), 0) << run.Output();
        EXPECT_NE(run.Output().find("received: saving and quitting"), std::string::npos) << run.Output();
        EXPECT_NE(run.Output().find("成功保存"), std::string::npos) << run.Output();
        EXPECT_EQ(SavedLevel(), before + 1);
    }
    EXPECT_EQ(MovedAside(), std::vector<std::string>{});
}

TEST_F(RunFromOutside, ASecondGameOnTheSameFolderSaysSoAndLeaves) {
    testsupport::RunningProgram first(m_program,
                                      {"--headless", "--log-level", "info", "--data-dir", m_data.Str()});
    ASSERT_TRUE(first.ReadUntil("main screen ready")) << first.Output();

    const testsupport::RunResult second =
        testsupport::RunProgram(m_program, "--headless --frames 10 --data-dir " + m_data.Str());
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("already running on the data folder"), std::string::npos) << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;

    // Another folder is another game.
    testsupport::TempDir other;
    const testsupport::RunResult elsewhere =
        testsupport::RunProgram(m_program, "--headless --frames 10 --data-dir " + other.Str());
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;

    first.Signal(SIGTERM);
    first.ReadToEnd();
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    // Once the first has gone, the folder is free again.
    const testsupport::RunResult after =
        testsupport::RunProgram(m_program, "--headless --frames 10 --data-dir " + m_data.Str());
    EXPECT_EQ(after.exitCode, 0) << after.output;
}

}  // namespace
