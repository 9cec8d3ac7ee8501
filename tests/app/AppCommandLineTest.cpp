// The plateful program's command line, run as a child process, and the size parser behind --size.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/core/Settings.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"

namespace {

using testsupport::RunResult;

// Starts the real game program as a child process and judges it from outside, by exit code,
// console output and the files it leaves. RunGame is the common way in, and the fixture gives each
// test its own temporary data folder and skips when the program has not been built. One table
// covers single options; separate tests cover input scripts, sound, log levels and window runs.
// Only the screen size test calls the parser directly, without a child process.
std::filesystem::path GameBinary() {
    return testsupport::BuiltProgram("plateful");
}

RunResult RunGame(const std::string& arguments, const std::string& environment = {}) {
    return testsupport::RunProgram(GameBinary(), arguments, environment);
}

// One row of the option table: the arguments, the exit code expected for them and a fragment that
// the output must contain.
struct CommandCase {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* says;
};

// The plain TEST_F tests share this parameterized fixture, but they have no parameter, so GetParam
// may be called only in the TEST_P body.
class AppCommandLine : public ::testing::TestWithParam<CommandCase> {
protected:
    // A skip raised here also keeps the test body from running, so a missing program shows as
    // skipped rather than as a row of failures.
    void SetUp() override {
        if (!std::filesystem::exists(GameBinary())) {
            GTEST_SKIP() << "the plateful program is not built next to the tests: " << GameBinary();
        }
    }
    testsupport::TempDir data;
};

TEST_P(AppCommandLine, ExitsWithTheRightCodeAndMessage) {
    const CommandCase& entry = GetParam();
    // "nested" does not exist yet, so each row also starts without a data folder.
    RunResult result =
        RunGame(std::string(entry.arguments) + " --data-dir " + (data.Path() / "nested").string());
    EXPECT_EQ(result.exitCode, entry.exitCode) << result.output;
    // Only a fragment is compared, so a row survives changes to the rest of the message.
    EXPECT_NE(result.output.find(entry.says), std::string::npos) << result.output;
}

// Rejected arguments are expected to end with 2, and accepted ones with 0. A screenshot request in
// a headless run counts as accepted: it gets a message but still exits with 0. The last argument
// makes the row's name part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppCommandLine,
    ::testing::Values(
        CommandCase{"HeadlessFrames", "--headless --frames 600 --log-level info", 0, "600 frames run"},
        CommandCase{"Version", "--version", 0, "plateful " PLATEFUL_VERSION},
        CommandCase{"Help", "--help", 0, "--headless"},
        CommandCase{"Autoplay", "--headless --frames 1 --autoplay --log-level info", 0,
                    "autoplay: the bot plays this run (drags)"},
        CommandCase{"AutoplayByTaps", "--headless --frames 1 --autoplay=tap --log-level info", 0,
                    "autoplay: the bot plays this run (taps)"},
        CommandCase{"AutoplayByKeys", "--headless --frames 1 --autoplay=keys --log-level info", 0,
                    "autoplay: the bot plays this run (keys)"},
        CommandCase{"AutoplayPersonPrintsItsPace", "--headless --frames 1 --autoplay=person", 0,
                    "autoplay: player-paced bot: reaction 1.00 s"},
        CommandCase{"AutoplayUnknownMode", "--headless --frames 1 --autoplay=fly", 2,
                    "--autoplay must be one of drag, tap, keys, person (got 'fly')"},
        CommandCase{"ScreenshotNeedsAWindow", "--headless --frames 1 --screenshot x.png", 0,
                    "--screenshot needs a window run"},
        CommandCase{"SizeWithoutHeight", "--headless --size 10", 2, "--size must be WIDTHxHEIGHT"},
        CommandCase{"NegativeFrameTime", "--headless --dt -1", 2, "--dt must be"},
        CommandCase{"FrameTimeNotANumber", "--headless --dt soon", 2, "--dt"},
        CommandCase{"UnknownLogLevel", "--headless --log-level loud", 2, "unknown log level 'loud'"},
        CommandCase{"ZeroFrames", "--headless --frames 0", 2, "--frames must be at least 1"},
        CommandCase{"UnknownOption", "--headless --turbo", 2, "--turbo"},
        CommandCase{"FrameStatsHeadless", "--headless --frames 30 --frame-stats", 0,
                    "frame stats: 30 frames,"},
        CommandCase{"FrameStatsCapped", "--headless --frames 12 --fps-cap 120 --frame-stats", 0,
                    "interval ms median"},
        CommandCase{"NegativeFpsCap", "--headless --fps-cap -5", 2, "--fps-cap must be"},
        CommandCase{"MissingAssets", "--headless --assets /nonexistent/plateful", 2, "--assets"}),
    [](const ::testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

TEST_F(AppCommandLine, CreatesTheDataFolderAndPlaysAnInputScript) {
    std::filesystem::path script = data.Path() / "quit.txt";
    FILE* file = std::fopen(script.c_str(), "w");
    // An assertion rather than an expectation, because the writes below need an open file.
    ASSERT_NE(file, nullptr);
    std::fputs("0.1 down 5 5\n0.2 up 5 5\n0.5 quit\n", file);
    std::fclose(file);
    // Neither "a" nor "b" exists, so the program has to create the parent folder as well.
    std::filesystem::path folder = data.Path() / "a" / "b";
    RunResult result = RunGame("--headless --log-level info --dt 0.1 --input-script " + script.string() +
                               " --data-dir " + folder.string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // No --frames is given, so the script's quit line is what ends the run: at 0.1 s a frame,
    // quitting at 0.5 s leaves four frames counted.
    EXPECT_NE(result.output.find("4 frames run"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// A headless run opens the sound device only with --real-time, whatever SDL_AUDIODRIVER says: with the
// flag SDL's disk driver makes its file, without it the run is silent and never waits for the clock.
TEST_F(AppCommandLine, OnlyRealTimeOpensTheSoundDeviceOfAHeadlessRun) {
    for (const bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "--real-time" : "no flag");
        // Separate names keep the two runs apart, so a sound file left by one cannot be taken for
        // the other's.
        const std::string name = realTime ? "real-time" : "as-fast";
        const std::filesystem::path sound = data.Path() / (name + ".raw");
        RunResult result = RunGame("--headless --frames 30 --log-level info --data-dir " +
                                       (data.Path() / name).string() + (realTime ? " --real-time" : ""),
                                   "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("30 frames run"), std::string::npos) << result.output;
        // The file stands for the opened device: it must exist with the flag and must be absent
        // without it.
        EXPECT_EQ(std::filesystem::exists(sound), realTime) << result.output;
    }
}

size_t Occurrences(const std::string& text, std::string_view fragment) {
    size_t count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// What a first start (fresh data folder) shows on the console and keeps in plateful.log at each level.
TEST_F(AppCommandLine, TheConsoleShowsWarningsByDefaultAndTheFileKeepsTheInfoLines) {
    const struct {
        const char* arguments;
        size_t consoleLines;    // lines on the console, or npos for "some"
        const char* onConsole;  // a fragment the console shows (empty: nothing to check)
        bool moveLinesInFile;   // the per-move debug line reaches plateful.log
    } cases[] = {
        {"", 2, "[warning] [economy] 重新创建一个", false},
        {"--log-level error", 0, "", false},
        {"--log-level off", 0, "", false},
        {"--log-level info", std::string::npos, "[info] [app] main screen ready after", false},
        {"--log-level debug --autoplay --seed 3", std::string::npos, "[debug] [puzzle] 移除水果", true},
        {"--log-level warning --autoplay --seed 3", 2, "重新创建一个", false},
    };
    int run = 0;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.arguments);
        // The expected lines belong to a first start, so each case gets a new folder, fresh0 to
        // fresh5.
        const std::filesystem::path folder = data.Path() / ("fresh" + std::to_string(run++));
        RunResult result = RunGame(std::string("--headless --frames 900 ") + entry.arguments +
                                   " --data-dir " + folder.string());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        size_t lines = 0;
        for (char c : result.output) {
            // Counts line ends, so a last line without one would not be included.
            lines += c == '\n' ? 1 : 0;
        }
        // npos marks the info and debug cases, whose number of lines is left open; the others must
        // match exactly.
        if (entry.consoleLines != std::string::npos) {
            EXPECT_EQ(lines, entry.consoleLines) << result.output;
        }
        EXPECT_NE(result.output.find(entry.onConsole), std::string::npos) << result.output;
        // Info lines may reach the console only in the cases marked npos; in the rest a single one
        // is a failure.
        EXPECT_EQ(result.output.find("[info]") != std::string::npos, entry.consoleLines == std::string::npos)
            << result.output;

        const std::string file = testsupport::ReadRaw(folder / "plateful.log");
        // From here on the file is checked, and the same lines are required in every case: even
        // with the console at error or off, the file keeps its info lines and both warnings.
        EXPECT_NE(file.find("[info] [game]  Launch Awake Begin......"), std::string::npos) << file;
        EXPECT_NE(file.find("[info] [app] main screen ready after "), std::string::npos) << file;
        EXPECT_EQ(Occurrences(file, "[warning] [economy] 重新创建一个"), 2u) << file;
        EXPECT_NE(file.find("[info] [economy] 成功保存！！！！！"), std::string::npos) << file;
        // The last case plays the same seed as the debug case but at warning level, which shows
        // that the move lines depend on the log level and not on autoplay.
        EXPECT_EQ(file.find("移除水果") != std::string::npos, entry.moveLinesInFile) << file;
    }
}

TEST(AppScreenSize, ParsesWidthByHeightOnly) {
    struct Case {
        const char* text;
        std::optional<glm::ivec2> size;
    };
    // Each side may be 1 to 16384: 16384x2 passes, while 16385x5 and 0x960 fail. Either case of
    // the x is accepted, but the whole text has to match, so a leading blank, a sign, a fraction
    // or a third number gives no size.
    const Case cases[] = {
        {"540x960", glm::ivec2(540, 960)},
        {"1X1", glm::ivec2(1, 1)},
        {"16384x2", glm::ivec2(16384, 2)},
        {"10", std::nullopt},
        {"x960", std::nullopt},
        {"540x", std::nullopt},
        {"0x960", std::nullopt},
        {"-5x5", std::nullopt},
        {"16385x5", std::nullopt},
        {"5x5x5", std::nullopt},
        {" 5x5", std::nullopt},
        {"5.5x5", std::nullopt},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(platform::ParseScreenSize(entry.text), entry.size) << entry.text;
    }
}

}  // namespace

// Draws three frames offscreen and checks that the screenshot is a PNG file.
TEST_F(AppCommandLine, AWindowRunSavesItsLastFrame) {
    std::filesystem::path picture = data.Path() / "frame.png";
    RunResult result =
        RunGame("--frames 3 --screenshot " + picture.string() + " --data-dir " + (data.Path() / "d").string(),
                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    // Skips only if all three signs agree: a failed exit, output that mentions a window, and no
    // picture. A failure of another kind goes on to the checks below.
    if (result.exitCode != 0 && result.output.find("window") != std::string::npos &&
        !std::filesystem::exists(picture)) {
        GTEST_SKIP() << "no window or GL context on this machine: " << result.output;
    }
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(std::filesystem::exists(picture)) << result.output;
    std::ifstream png(picture, std::ios::binary);
    // Zeroed first, so a file that is too short fails the comparison instead of being compared
    // with leftover bytes.
    char magic[8] = {};
    png.read(magic, sizeof magic);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// A window that cannot open (the dummy video driver has no OpenGL) ends the run with status 1 after the
// player is told why in a message box; with no desktop at all the box cannot show, which is logged.
TEST_F(AppCommandLine, AWindowThatCannotOpenExitsWithOneAfterTryingToTellThePlayer) {
    // The environment text begins with env -u to remove both display variables. Otherwise a
    // developer's own desktop could show the message box, and the last check would fail.
    RunResult result =
        RunGame("--frames 3 --data-dir " + (data.Path() / "d").string(),
                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("no window could be opened"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("No message box could be shown"), std::string::npos) << result.output;
}
