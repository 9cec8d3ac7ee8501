// A writer killed with SIGKILL at a random moment leaves preferences and save files whole.
#include "persistence/RankTop200SaveData.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 20;
constexpr int kRows = 100;

// Tells the parent that the child is about to start a write, so a kill lands inside one.
void Mark(int progressFd) {
    const char mark = 1;
    if (::write(progressFd, &mark, 1) != 1) {
        ::_exit(2);
    }
}

// Each round writes generation numbers round * 1000000 + n; every key and every row of one write
// carries the same number, so a torn write shows as a mix.
[[noreturn]] void WriteForever(const std::string& folder, int round, int progressFd) {
    try {
        auto store = platform::SqlitePrefsStore::Open(folder);
        for (int n = 1;; ++n) {
            const int generation = round * 1000000 + n;
            for (int k = 0; k < kKeys; ++k) {
                store->SetInt("key" + std::to_string(k), generation);
            }
            store->SetString("text",
                             std::string(static_cast<size_t>(n % 300), 'x') + std::to_string(generation));
            store->Save();
            RankTop200SaveData data;
            for (int r = 0; r < kRows; ++r) {
                data.Top100.push_back({r + 1, generation, r, "名" + std::to_string(generation)});
            }
            Mark(progressFd);
            SaveAndLoad::saveData(data, folder, "dataScore.json");
        }
    } catch (...) {
        ::_exit(3);
    }
}

}  // namespace

TEST(CrashSafety, AWriterKilledAtARandomMomentLeavesOldOrNewContents) {
    testsupport::TempDir dir;
    std::mt19937 rng(20240506);
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            WriteForever(dir.Str(), round, progress[1]);
        }
        ::close(progress[1]);
        // Two marks per loop (before the preferences save, before the file save): after a random
        // number of them the child is inside one of the two writes when the kill arrives.
        const int marks = std::uniform_int_distribution<int>(3, 24)(rng);
        int seen = 0;
        char mark = 0;
        while (seen < marks && ::read(progress[0], &mark, 1) == 1) {
            ++seen;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        ASSERT_EQ(seen, marks) << "the writer stopped on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // Writes that surely finished: the preferences save of loop k ends before mark 2k, the file
        // save of loop k before mark 2k + 1.
        const int lowestPrefs = round * 1000000 + marks / 2;
        const int lowestFile = round * 1000000 + (marks - 1) / 2;
        platform::LogCapture log;
        auto store = platform::SqlitePrefsStore::Open(dir.Path());
        const int generation = store->GetInt("key0", -1);
        EXPECT_GE(generation, lowestPrefs);
        for (int k = 1; k < kKeys; ++k) {
            EXPECT_EQ(store->GetInt("key" + std::to_string(k), -1), generation);
        }
        const std::string text = store->GetString("text", "");
        EXPECT_EQ(text.substr(text.size() - std::to_string(generation).size()), std::to_string(generation));

        auto data = SaveAndLoad::TryLoadData<RankTop200SaveData>(dir.Str(), "dataScore.json");
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->Top100.size(), static_cast<size_t>(kRows));
        EXPECT_GE(data->Top100.front().Score, lowestFile);
        for (const RankInfo& row : data->Top100) {
            EXPECT_EQ(row.Score, data->Top100.front().Score);
        }
        EXPECT_FALSE(log.Contains(platform::LogLevel::Error, ""));
        EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, ""));
    }
}
