/*
 * Drives the static Log through its three outputs: the console level, an optional file and
 * LogCapture objects that collect entries in memory. Level and file are shared by the whole
 * process, so the fixture resets both after its tests, and the plain tests leave the level at
 * "warning". Whether a line was formatted at all is read from Counted, whose formatter raises a
 * counter. Tests that read the file close it first, because lines may still be buffered until
 * then.
 */
#include "platform/core/Log.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.hpp"

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Counts how often it is formatted: a line below the level must not format its arguments.
struct Counted {
    // Static, because the formatter receives a const object, often a temporary, and the count has
    // to outlast it.
    static inline int formatted = 0;
};

// Puts the console back at the level the tests run with, and stops any file output.
class LogOutputs : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the log file is closed by the time the temporary
    // folder goes.
    ~LogOutputs() override {
        Log::SetFile("");
        Log::SetLevel("warning");
    }
    [[nodiscard]] std::string File() const { return testsupport::ReadRaw(file); }

    // Has to precede file, whose initialiser asks it for the path.
    testsupport::TempDir dir;
    std::filesystem::path file = dir.Path() / "plateful.log";
};

}  // namespace

// A specialisation cannot live in the unnamed namespace, and it has to be seen before the first
// call that logs a Counted. The int base supplies the parsing of format options.
template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    auto format(const Counted&, format_context& context) const {
        // Raised before printing, so the first formatting after a reset prints 1.
        ++Counted::formatted;
        return fmt::formatter<int>::format(Counted::formatted, context);
    }
};

TEST(Log, CaptureSeesEveryLevelAndNests) {
    LogCapture outer;
    Log::Info("first {0}", 1);
    {
        LogCapture inner;
        Log::Warning("second");
        // The inner capture sees only what was logged during its own life. The outer one goes on
        // receiving, so "second" is among its five entries below.
        EXPECT_EQ(inner.Entries().size(), 1u);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "second"));
    }
    Log::Error("third");
    Log::Trace("fourth {0}", "t");
    Log::Debug("fifth");
    // Fatal, since the next line indexes the first entry.
    ASSERT_EQ(outer.Entries().size(), 5u);
    EXPECT_EQ(outer.Entries()[0].text, "first 1");
    EXPECT_TRUE(outer.Contains(LogLevel::Error, "third"));
    // Level and text must match in the same entry: "third" exists, but as an error.
    EXPECT_FALSE(outer.Contains(LogLevel::Info, "third"));
    EXPECT_TRUE(outer.Contains(LogLevel::Trace, "fourth t"));
    EXPECT_TRUE(outer.Contains(LogLevel::Debug, "fifth"));
}

TEST(Log, EveryLevelNameIsTakenAndUnknownOnesAreRefused) {
    for (const char* name : {"trace", "debug", "info", "warning", "warn", "error", "off"}) {
        EXPECT_TRUE(Log::SetLevel(name)) << name;
    }
    EXPECT_FALSE(Log::SetLevel("loud"));
    // Names are matched by case.
    EXPECT_FALSE(Log::SetLevel("INFO"));
    // Also puts the level back for the tests that follow.
    EXPECT_TRUE(Log::SetLevel("warning"));
}

TEST(Log, TheTagIsTheFolderUnderSrc) {
    const struct {
        const char* file;
        const char* tag;
    } cases[] = {
        {"/home/a/plateful/src/puzzle/GameMgrPlay.cpp", "puzzle"},
        {"/home/a/plateful/src/ui/main/MainWindow.cpp", "ui"},
        {"/home/a/plateful/src/platform/render/Renderer.cpp", "platform/render"},
        {"/home/a/plateful/src/platform/Engine.cpp", "platform"},
        {"src/economy/RankTop100Mgr.cpp", "economy"},
        {"/home/src/work/plateful/src/frame/SingletonComponent.hpp", "frame"},  // the last src/ counts
        {"/home/a/plateful/tools/preview/PreviewScene.cpp", "preview"},         // outside src/: its folder
        {"Loose.cpp", ""},
    };
    // Below src/ the first folder is the tag, so ui/main gives "ui". Only platform keeps a second
    // level: platform/render stays whole, while a file directly in platform gives "platform".
    for (const auto& entry : cases) {
        EXPECT_EQ(Log::TagOf(entry.file), entry.tag) << entry.file;
    }
}

TEST(Log, ALineBelowEveryOutputIsNotFormatted) {
    ASSERT_TRUE(Log::SetLevel("warning"));
    Counted::formatted = 0;
    // At "warning", with no file and no capture, nothing takes this line or the next, so the
    // counter must stay at 0.
    Log::Debug("count {0}", Counted{});
    Log::Info("count {0}", Counted{});
    EXPECT_EQ(Counted::formatted, 0);
    EXPECT_FALSE(Log::Enabled(LogLevel::Info));
    EXPECT_TRUE(Log::Enabled(LogLevel::Warning));
    {
        LogCapture capture;  // a capture sees everything, so then it is formatted
        Log::Debug("count {0}", Counted{});
        EXPECT_EQ(Counted::formatted, 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Debug, "count 1"));
    }
    Log::Warning("count {0}", Counted{});
    // One more than under the capture: the console alone formats the line once.
    EXPECT_EQ(Counted::formatted, 2);
}

TEST_F(LogOutputs, TheFileTakesInfoWhateverTheConsoleShowsAndFollowsAMoreDetailedConsole) {
    const struct {
        const char* console;
        bool debugInFile;
    } cases[] = {{"off", false},  {"error", false}, {"warning", false},
                 {"info", false}, {"debug", true},  {"trace", true}};
    for (const auto& entry : cases) {
        // Otherwise lines left by the previous row could satisfy the searches below.
        std::filesystem::remove(file);
        ASSERT_TRUE(Log::SetLevel(entry.console));
        ASSERT_TRUE(Log::SetFile(file.string()));
        Log::Debug("a debug line {0}", 1);
        Log::Info("an info line {0}", 2);
        Log::Warning("a warning line");
        Log::SetFile("");  // closes and flushes
        const std::string text = File();
        // The tag is "core" because this test lies outside src/ and so takes its folder's name.
        EXPECT_NE(text.find("[info] [core] an info line 2"), std::string::npos) << entry.console << text;
        EXPECT_NE(text.find("[warning] [core] a warning line"), std::string::npos) << entry.console;
        // Compares found with expected, so it fails both when the debug line is missing under
        // "debug" and when it turns up under "info".
        EXPECT_EQ(text.find("a debug line 1") != std::string::npos, entry.debugInFile)
            << entry.console << text;
    }
}

TEST_F(LogOutputs, TheFileIsRotatedAtOneMegabyteKeepingTwo) {
    ASSERT_TRUE(Log::SetFile(file.string()));
    // With its number and prefix each line passes 1000 bytes, so 3500 of them exceed three full
    // files of 1,048,576 bytes. That forces a third rotation, which has to drop the oldest file
    // instead of making plateful.3.log.
    const std::string line(1000, 'x');
    for (int i = 0; i < 3500; ++i) {  // about 3.5 MB of lines
        Log::Info("{0} {1}", i, line);
    }
    Log::SetFile("");
    EXPECT_LE(std::filesystem::file_size(file), 1024u * 1024u);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "plateful.1.log"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "plateful.2.log"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "plateful.3.log"));
    EXPECT_NE(File().find("3499 x"), std::string::npos) << "the newest lines are in the current file";
}

TEST_F(LogOutputs, AFileThatCannotBeOpenedIsReportedAndTheConsoleGoesOn) {
    LogCapture capture;
    // A plain file where a folder is needed makes the open fail whatever rights the user has.
    testsupport::WriteRaw(dir.Path() / "a-file", "not a folder");
    EXPECT_FALSE(Log::SetFile((dir.Path() / "a-file" / "plateful.log").string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot be opened"));
    Log::Info("still logging");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "still logging"));
}
