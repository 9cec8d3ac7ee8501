// A run killed mid-level: the next run finds the preferences and the leaderboard files whole, with the
// progress of the last flush.
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Starts the program with its output on a pipe, reads it line by line until a line holds `until`,
// then kills it with SIGKILL. Returns whether the line was seen.
bool RunUntilLineThenKill(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const std::string& until, std::string& output) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        std::vector<char*> argv;
        std::string path = program.string();
        argv.push_back(path.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* in = ::fdopen(pipeFds[0], "r");
    bool seen = false;
    char line[1024];
    while (!seen && std::fgets(line, sizeof line, in) != nullptr) {
        output += line;
        seen = std::string(line).find(until) != std::string::npos;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(in);
    return seen;
}

TEST(KilledRun, TheNextRunKeepsTheLastFlushedProgressAndWholeFiles) {
    const std::filesystem::path program = testsupport::BuiltProgram("plateful");
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the plateful target first: " << program;
    testsupport::TempDir data;
    {
        // A player past the guided level.
        platform::ScopedPrefs prefs(data.Path());
        LocalSave::SetInt("HasGuide", 1);
        ASSERT_TRUE(LocalSave::SaveAll());
    }
    // The game loses focus at 20 s (in level 2: preferences and leaderboard written), the bot wins
    // level 2 later, and the process is killed before anything else is written.
    testsupport::WriteRaw(data.Path() / "focus.txt", "20 focus lost\n20.1 focus gained\n");
    const std::string dir = data.Str();
    std::string output;
    ASSERT_TRUE(
        RunUntilLineThenKill(program,
                             {"--headless", "--log-level", "info", "--autoplay", "--seed", "2", "--frames",
                              "100000", "--data-dir", dir, "--input-script", dir + "/focus.txt"},
                             "autoplay: level 2 won", output))
        << output;
    ASSERT_NE(output.find("autoplay: level 1 won"), std::string::npos) << output;

    const testsupport::RunResult again =
        testsupport::RunProgram(program, "--headless --frames 60 --data-dir " + dir);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("重新创建一个"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("[error]"), std::string::npos) << again.output;

    platform::ScopedPrefs prefs(data.Path());
    // Level 1 was won before the flush, level 2 after it.
    EXPECT_EQ(LocalSave::GetInt(GameDataMgr::CUR_LEVEL), 2);
    EXPECT_EQ(LocalSave::GetInt("HasGuide"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        // Nothing was found unreadable and moved aside.
        EXPECT_EQ(entry.path().filename().string().find("prefs.sqlite3."), std::string::npos) << entry.path();
    }
}

}  // namespace
