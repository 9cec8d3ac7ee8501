// Design and social events: the identifier built from the values, the line written to the local analytics
// file (parsed back), and a file that cannot be written.
#include "AnalyticsLines.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/AnalyticsSink.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using platform::AnalyticsSink;
using platform::LogLevel;

namespace {

using namespace std::chrono;

// 14 January 2024, 12:34:56.789 UTC.
const system_clock::time_point kNow = sys_days{2024y / January / 14} + 12h + 34min + 56s + 789ms;

// A throw-away data folder and a clock that stands still.
class AnalyticsTest : public ::testing::Test {
protected:
    // The data folder and the clock are process-wide, so the old folder is read before it is
    // replaced; TearDown could not put it back otherwise.
    void SetUp() override {
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(m_dir.Path());
        // With the clock held at kNow, the time written with an event can be compared as an exact
        // string.
        platform::Time::SetClock(std::make_unique<platform::ManualClock>(kNow));
    }
    void TearDown() override {
        // Drops the manual clock that SetUp handed over. The old folder is put back here too,
        // while m_dir still exists, because members are destroyed after TearDown.
        platform::Time::SetClock(nullptr);
        platform::Storage::SetDataFolder(m_oldFolder);
    }

    // GoogleTest builds a new fixture object for each test, so each test begins with its own
    // folder and no events from another.
    testsupport::TempDir m_dir;
    std::filesystem::path m_oldFolder;
};

}  // namespace

TEST_F(AnalyticsTest, ADesignEventIsTheNameAndEachValueJoinedByColons) {
    using V = SDKBundle::EventValue;
    // Each value adds a colon and then its text, so an absent value still adds its colon: nothing,
    // 3, nothing gives "absent::3:". With no values the name stands alone, without a trailing
    // colon. Booleans are expected as True and False, and 1e-5f as 1e-05.
    const struct {
        const char* name;
        std::vector<V> values;
        const char* identifier;
    } cases[] = {
        {"UploadEvent", {std::string("UnlockLevel"), 9}, "UploadEvent:UnlockLevel:9"},
        {"UploadEvent", {std::string("LevelFail"), -3}, "UploadEvent:LevelFail:-3"},
        {"minutes", {12}, "minutes:12"},
        {"minutes_thousand", {0}, "minutes_thousand:0"},
        {"ad_aa_Total_Event",
         {std::string("ad_Total_Reward_Not_Load")},
         "ad_aa_Total_Event:ad_Total_Reward_Not_Load"},
        {"bare", {}, "bare"},
        {"absent", {std::monostate{}, 3, std::monostate{}}, "absent::3:"},
        {"fractions", {0.5f, 2.25, 1e-5f}, "fractions:0.5:2.25:1e-05"},
        {"flags", {true, false}, "flags:True:False"},
        {"empty text", {std::string()}, "empty text:"},
    };
    // The capture is made before the loop, so the check after it covers the log of all the cases
    // at once.
    platform::LogCapture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(SDKBundle::EventIdentifier(c.name, c.values), c.identifier);
        // Sent in table order, which the comparison by index further down relies on.
        SDKBundle::TrackCustomEvent(c.name, c.values);
        // Ending the expected text with " to " pins the end of the identifier; without it
        // "minutes:1" would also match a line for "minutes:12".
        EXPECT_TRUE(capture.Contains(
            LogLevel::Info,
            std::string(" SDKBundle/KoGamesAnalytics: Sending event ") + c.identifier + " to "));
    }
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "events count"));

    const std::vector<analyticstest::Line> lines = analyticstest::ReadLines(m_dir.Path());
    // An ASSERT, because the loop below uses the line number as an index into cases and extra
    // lines would run past its end.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].time, "2024-01-14T12:34:56.789Z");
        EXPECT_EQ(lines[i].service, "analytics");
        EXPECT_EQ(lines[i].kind, "design");
        EXPECT_EQ(lines[i].event, cases[i].identifier);
    }
}

// Checks both sides of the limit: four values log no error, while a fifth logs one and the event
// is still written with all five.
TEST_F(AnalyticsTest, MoreThanFourValuesIsReportedAndStillSentWhole) {
    platform::LogCapture capture;
    SDKBundle::TrackCustomEvent("many", {1, 2, 3, 4});
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "events count")) << "four values are allowed";
    SDKBundle::TrackCustomEvent("many", {1, 2, 3, 4, 5});
    // The two spaces after "than" are part of the expected text. The capture spans both calls, so
    // a count of one also shows that the call with four values added nothing.
    EXPECT_EQ(capture.Count(" SDKBundle/Event Error: More than  4 events count, please use other methods!"),
              1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "More than  4 events count"));
    EXPECT_EQ(analyticstest::Events(m_dir.Path()),
              (std::vector<std::string>{"many:1:2:3:4", "many:1:2:3:4:5"}));
}

TEST_F(AnalyticsTest, LinesAreAppendedToWhatTheFileHolds) {
    const std::filesystem::path file = m_dir.Path() / std::string(AnalyticsSink::FileName);
    // FormatLine returns the object without a line break, so one is added here; without it the
    // appended event would land on the same line and the reader would reject it. Going back 24
    // hours gives the 13 January time expected below.
    const std::string earlier = AnalyticsSink::FormatLine(kNow - 24h, AnalyticsSink::Service::Analytics,
                                                          AnalyticsSink::Kind::Design, "old") +
                                "\n";
    testsupport::WriteRaw(file, earlier);
    ASSERT_TRUE(AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Ad, "new"));
    const std::vector<analyticstest::Line> lines = analyticstest::ReadLines(m_dir.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].time, "2024-01-13T12:34:56.789Z");
    EXPECT_EQ(lines[0].event, "old");
    EXPECT_EQ(lines[1].kind, "ad");
    EXPECT_EQ(lines[1].event, "new");
}

// Two folder levels are absent, so creating just the last one would not be enough.
TEST_F(AnalyticsTest, AMissingDataFolderIsCreated) {
    platform::Storage::SetDataFolder(m_dir.Path() / "not" / "yet");
    SDKBundle::TrackCustomEvent("minutes", {1});
    EXPECT_EQ(analyticstest::Events(m_dir.Path() / "not" / "yet"), (std::vector<std::string>{"minutes:1"}));
}

TEST_F(AnalyticsTest, ALineIsTheFourMembersInOrderWithoutSpaces) {
    // The whole text is compared, so a changed member order, an added space or a trailing line
    // break fails the test.
    EXPECT_EQ(
        AnalyticsSink::FormatLine(kNow, AnalyticsSink::Service::Store, AnalyticsSink::Kind::App, "minutes:1"),
        R"({"time":"2024-01-14T12:34:56.789Z","service":"store","kind":"app","event":"minutes:1"})");
    // The expected text is a raw string, so its backslashes are real characters: the quote and the
    // tab must each come out as a two-character JSON escape.
    EXPECT_EQ(
        AnalyticsSink::FormatLine(kNow, AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design,
                                  "say \"hi\"\t"),
        R"({"time":"2024-01-14T12:34:56.789Z","service":"analytics","kind":"design","event":"say \"hi\"\t"})");
}

TEST_F(AnalyticsTest, ADataFolderRemovedBetweenEventsIsMadeAgain) {
    const std::filesystem::path folder = m_dir.Path() / "data";
    platform::Storage::SetDataFolder(folder);
    SDKBundle::TrackCustomEvent("minutes", {1});
    // The first event is deleted with its folder, so one event is expected at the end. A sink that
    // made the folder once and then relied on it would lose the second event.
    std::filesystem::remove_all(folder);
    SDKBundle::TrackCustomEvent("minutes", {2});
    EXPECT_EQ(analyticstest::Events(folder), (std::vector<std::string>{"minutes:2"}));
}

TEST_F(AnalyticsTest, AnyTextStaysOneLineAndReadsBackTheSame) {
    // The last text needs its explicit length: 3 letters, the zero byte and 4 letters make 8.
    // Built from the literal alone, the string would stop after "nul".
    const std::string texts[] = {
        "quote \" and backslash \\",
        "new\nline and tab\t",
        "名字：Zoë \U0001F34E",
        std::string("nul\0byte", 8),
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(
            AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, text));
    }
    // The reader splits the file at line breaks, so a break written unescaped would cut its event
    // into two pieces that do not parse.
    EXPECT_EQ(analyticstest::Events(m_dir.Path()),
              std::vector<std::string>(std::begin(texts), std::end(texts)));
}

TEST_F(AnalyticsTest, BytesThatAreNotUtf8AreReplacedNotThrown) {
    ASSERT_TRUE(
        AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, "bad\xff!"));
    // The byte FF cannot occur in UTF-8. It comes back as EF BF BD, the encoding of the
    // replacement character U+FFFD, while the text on both sides of it is kept.
    EXPECT_EQ(analyticstest::Events(m_dir.Path()), (std::vector<std::string>{"bad\xEF\xBF\xBD!"}));
}

TEST(AnalyticsTime, IsoUtcWithMilliseconds) {
    // The 2028 case has 999 microseconds beyond the last millisecond. The time must be cut off,
    // not rounded: rounding up would turn 29 February 23:59:59.999 into 1 March.
    const struct {
        system_clock::time_point at;
        const char* text;
    } cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {kNow, "2024-01-14T12:34:56.789Z"},
        {sys_days{2028y / February / 29} + 23h + 59min + 59s + 999ms + 999us, "2028-02-29T23:59:59.999Z"},
        {sys_days{2026y / December / 31} + 1ms, "2026-12-31T00:00:00.001Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsSink::FormatUtc(c.at), c.text);
    }
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsLoggedOnceAndNeverStopsTheGame) {
    // A data folder "inside" a regular file can be neither created nor written.
    testsupport::WriteRaw(m_dir.Path() / "blocker", "a file");
    const std::filesystem::path broken = m_dir.Path() / "blocker" / "data";
    // Counts made from this capture run over the whole test, so the later expectation of 2
    // includes the first logged failure.
    platform::LogCapture capture;
    platform::Storage::SetDataFolder(broken);
    for (int i = 0; i < 3; ++i) {
        SDKBundle::TrackCustomEvent("minutes", {i});
        // Record tells its caller about the failure on each call, even when it logs nothing. With
        // the tracked event, each round makes two failing writes, so six failures must share one
        // log line.
        EXPECT_FALSE(AnalyticsSink::Record(AnalyticsSink::Service::Social, AnalyticsSink::Kind::App, "x"));
    }
    EXPECT_EQ(capture.Count("Analytics: cannot append"), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Analytics: cannot append"));
    EXPECT_EQ(capture.Count("Sending event minutes:"), 3u) << "the game goes on as if sent";

    // Once a write succeeds again, the next failure is worth another line.
    platform::Storage::SetDataFolder(m_dir.Path());
    // This successful write is what allows the next failure to be logged again; without it the
    // count below would stay at 1.
    EXPECT_TRUE(
        AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, "back"));
    platform::Storage::SetDataFolder(broken);
    EXPECT_FALSE(
        AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, "lost"));
    EXPECT_EQ(capture.Count("Analytics: cannot append"), 2u);
    // "lost" was aimed at the broken folder, so the good file holds the one event that was written
    // between the failures.
    EXPECT_EQ(analyticstest::Events(m_dir.Path()), (std::vector<std::string>{"back"}));
    // Leave the sink in its good state for the tests that follow.
    platform::Storage::SetDataFolder(m_dir.Path());
    EXPECT_TRUE(AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, "ok"));
}
