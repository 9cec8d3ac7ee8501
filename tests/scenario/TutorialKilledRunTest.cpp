// A first run killed in the middle of the tutorial: the next run shows no tutorial and the extra hint
// prop is there exactly once.
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the program with its output on a pipe until a line holds `until`, then kills it with SIGKILL.
bool RunUntilLineThenKill(const std::filesystem::path& program, std::vector<std::string> args,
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
        std::string path = program.string();
        std::vector<char*> argv{path.data()};
        for (std::string& arg : args) {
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

TEST(TutorialKilledRun, TheNextRunShowsNoTutorialAndKeepsOneExtraHint) {
    const std::filesystem::path program = testsupport::BuiltProgram("plateful");
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the plateful target first: " << program;
    testsupport::TempDir data;
    const std::string dir = data.Str();
    std::string output;
    // "一次" is logged when the first guided drag begins: the tutorial is half way through.
    ASSERT_TRUE(RunUntilLineThenKill(program,
                                     {"--headless", "--autoplay", "--seed", "3", "--frames", "20000",
                                      "--log-level", "info", "--data-dir", dir},
                                     "一次", output))
        << output;

    const testsupport::RunResult again =
        testsupport::RunProgram(program, "--headless --frames 120 --log-level info --data-dir " + dir);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("一次"), std::string::npos) << again.output;

    platform::ScopedPrefs prefs(data.Path());
    EXPECT_EQ(LocalSave::GetInt("HasGuide"), 1);
    // Granted once, when the tutorial started; the level that took it into play was never flushed.
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Prompt"), 1);
}

}  // namespace
