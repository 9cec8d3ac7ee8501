/*
 * Saves leaderboards and single rows through SaveAndLoad, loads them back, and checks the exact
 * bytes that SaveFileFrame puts around the JSON text. Most tests either save and reload, or write
 * a hand-made file with WriteRaw and see how loading takes it. Failure shows in two ways: loadData
 * throws, while TryLoadData returns an empty optional. A file that cannot be decoded is logged and
 * moved aside on the first attempt, so later loads find it missing. A save that fails must leave
 * the previous file as it was.
 */
#include "persistence/SaveAndLoad.hpp"

#include "persistence/RankTop200SaveData.hpp"
#include "persistence/SaveFileFrame.hpp"
#include "platform/core/Log.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error. Appending byte by
// byte also keeps the zeros, at which a string built from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// The header record and the start of the string record, as every save file begins.
const std::string kHeader =
    Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0});

// The same row count gives equal data each time, so a test can call this again for its expected
// value. The names mix multi-byte characters with quotes, a backslash, a tab and a newline, which
// JSON must escape, and the row number keeps them distinct. Scores fall by 97 a row, from 100000
// to 90397 in row 100, so a changed order would show.
RankTop200SaveData Leaderboard(int rows) {
    const char* names[] = {"玩家", "Zoë", "🍎🍌", "quote\"back\\slash", "tab\tnew\nline", "Ünïcødé ñ"};
    RankTop200SaveData data;
    for (int i = 0; i < rows; ++i) {
        data.Top100.push_back(
            {i + 1, 100000 - i * 97, 200 - i, std::string(names[i % 6]) + std::to_string(i)});
    }
    return data;
}

// Each test gets its own temporary folder. FullPath joins with a single slash, and the tests also
// look for that exact text in error messages and log lines.
class SaveAndLoadTest : public ::testing::Test {
protected:
    std::string Folder() const { return m_dir.Str(); }
    std::string FullPath(const char* name) const { return m_dir.Str() + "/" + name; }
    testsupport::TempDir m_dir;
};

}  // namespace

TEST_F(SaveAndLoadTest, AFullLeaderboardComesBackEqualAndInOrder) {
    const RankTop200SaveData saved = Leaderboard(100);
    ASSERT_TRUE(SaveAndLoad::saveData(saved, Folder(), "dataScore.json"));
    // Folder plus name and a single full path must reach the same file. TryLoadData returns an
    // optional, which equals the saved data just when it holds a value.
    EXPECT_EQ(SaveAndLoad::loadData<RankTop200SaveData>(Folder(), "dataScore.json"), saved);
    EXPECT_EQ(SaveAndLoad::loadData<RankTop200SaveData>(FullPath("dataScore.json")), saved);
    EXPECT_EQ(SaveAndLoad::TryLoadData<RankTop200SaveData>(Folder(), "dataScore.json"), saved);
}

TEST_F(SaveAndLoadTest, TheFileIsTheRecordFrameAroundCompactJson) {
    RankTop200SaveData data;
    data.Top100.push_back({1, 2, 3, "é"});
    ASSERT_TRUE(SaveAndLoad::saveData(data, Folder(), "dataLevel.json"));
    // The name stays as raw UTF-8 and is not turned into an escape. The text is 59 bytes long,
    // counting two for é, so its length fits the single prefix byte used below.
    const std::string json = R"({"Top100":[{"RankRate":1,"Score":2,"Level":3,"Name":"é"}]})";
    EXPECT_EQ(ReadRaw(FullPath("dataLevel.json")),
              kHeader + static_cast<char>(json.size()) + json + static_cast<char>(11));
}

// Each byte holds seven bits, lowest group first, and its high bit says that another byte follows.
// For 200 the low seven bits are 72, written as 0x48 with the high bit set, 0xC8, and the
// remaining 1 follows as 0x01. The cases sit on both sides of 128 and 16384, where the prefix
// grows by a byte.
TEST(SaveFileFrame, TextLengthIsWrittenInSevenBitGroups) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, Bytes({0})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {200, Bytes({0xC8, 0x01})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 't');
        const std::string frame = SaveFileFrame::Encode(text);
        EXPECT_EQ(frame, kHeader + c.prefix + text + static_cast<char>(11));
        EXPECT_EQ(SaveFileFrame::Decode(frame).text, text);
    }
}

// Rows list RankRate, Score, Level and Name in that order. An empty object in the list still makes
// a row, with zeros and an empty name, and unknown members are skipped without an error.
TEST_F(SaveAndLoadTest, MembersTheTextLacksKeepTheirInitialValues) {
    struct Case {
        const char* json;
        RankTop200SaveData expected;
    };
    const Case cases[] = {
        {"{}", {}},
        {R"({"Other":[1,2]})", {}},
        {R"({"Top100":[]})", {}},
        {R"({"Top100":[{"Score":5},{}]})", {{{0, 5, 0, ""}, {0, 0, 0, ""}}}},
        {R"({"Top100":[{"Name":"x","Extra":true,"RankRate":2}]})", {{{2, 0, 0, "x"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteRaw(FullPath("f.json"), SaveFileFrame::Encode(c.json));
        EXPECT_EQ(SaveAndLoad::loadData<RankTop200SaveData>(Folder(), "f.json"), c.expected);
    }
}

TEST_F(SaveAndLoadTest, LoadingIntoAnObjectOverwritesOnlyTheMembersPresent) {
    WriteRaw(FullPath("row.json"), SaveFileFrame::Encode(R"({"Score":1,"Name":"new"})"));
    RankInfo row{9, 9, 9, "old"};
    RankInfo& result = SaveAndLoad::loadData(&row, Folder(), "row.json");
    // The overload that takes a pointer fills the caller's object and returns a reference to that
    // object, not to a copy.
    EXPECT_EQ(&result, &row);
    // Score and Name come from the text; RankRate and Level are absent there and keep their 9.
    EXPECT_EQ(row, (RankInfo{9, 1, 9, "new"}));
}

TEST_F(SaveAndLoadTest, FailuresRaiseTheGamesMessages) {
    // Turns a thrown message into a value that can be compared. An exception not derived from
    // runtime_error is not caught and fails the test.
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no failure";
    };
    LogCapture log;
    EXPECT_EQ(messageOf([&] { SaveAndLoad::loadData<RankTop200SaveData>(Folder(), "none.json"); }),
              "存档文件不存在");
    // The full-path form puts the path in front of its message; the folder form above does not.
    EXPECT_EQ(messageOf([&] { SaveAndLoad::loadData<RankTop200SaveData>(FullPath("none.json")); }),
              FullPath("none.json") + "存档文件不存在");
    RankInfo* none = nullptr;
    // The file is missing as well, so getting this message shows that the null pointer is checked
    // first.
    EXPECT_EQ(messageOf([&] { SaveAndLoad::loadData(none, Folder(), "none.json"); }), "传入NUll,出问题了");
    EXPECT_EQ(SaveAndLoad::TryLoadData<RankTop200SaveData>(Folder(), "none.json"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());  // a missing file is an expected state, not an error
}

// A file that is there but cannot be decoded behaves like a missing one, and says why in the log.
TEST_F(SaveAndLoadTest, UndecodableFilesLoadAsMissingAndAreLogged) {
    const std::string valid =
        SaveFileFrame::Encode(R"({"Top100":[{"RankRate":1,"Score":2,"Level":3,"Name":"n"}]})");
    // Changes one byte of a good file. The fixed part takes 22 bytes: the header record fills
    // offsets 0 to 16, the string record starts at 17 with its object id at 18, and the text
    // length begins at 22.
    auto patched = [&](size_t at, int byte) {
        std::string bytes = valid;
        bytes[at] = static_cast<char>(byte);
        return bytes;
    };
    // Wraps the text in a correct frame, so that what gets rejected is the JSON or the type of one
    // of its members.
    auto framed = [&](std::string_view json) { return SaveFileFrame::Encode(json); };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The frame cases break one rule each. In "length over 2^31" the five bytes decode to
    // 4294967295, and in "length past the end" 127 bytes are promised but three follow. The last
    // case pads valid JSON with spaces, which JSON allows, so its size is the one thing against
    // it.
    const Case cases[] = {
        {"empty file", ""},
        {"plain JSON without the frame", R"({"Top100":[]})"},
        {"header cut off", valid.substr(0, 10)},
        {"string record cut off", valid.substr(0, 20)},
        {"text cut off", valid.substr(0, valid.size() - 5)},
        {"end record missing", valid.substr(0, valid.size() - 1)},
        {"first record not the header", patched(0, 1)},
        {"format version 2.0", patched(9, 2)},
        {"second record not a string", patched(17, 7)},
        {"object id not the root", patched(18, 5)},
        {"end record wrong", patched(valid.size() - 1, 12)},
        {"bytes after the end", valid + "x"},
        {"length over five bytes", kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
        {"length over 2^31", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"length past the end", kHeader + Bytes({0x7F}) + "{}" + Bytes({11})},
        {"text not JSON", framed(R"({"Top100":[)")},
        {"text not UTF-8", framed("{\"Top100\":[{\"Name\":\"\xFF\"}]}")},
        {"top level an array", framed("[]")},
        {"Top100 not a list", framed(R"({"Top100":5})")},
        {"row not an object", framed(R"({"Top100":[1]})")},
        {"Name a number", framed(R"({"Top100":[{"Name":3}]})")},
        {"Score a string", framed(R"({"Top100":[{"Score":"3"}]})")},
        {"Score a fraction", framed(R"({"Top100":[{"Score":1.5}]})")},
        {"Score over 32 bits", framed(R"({"Top100":[{"Score":10000000000}]})")},
        {"Level null", framed(R"({"Top100":[{"Level":null}]})")},
        {"over 4 MB (whole and valid)",
         framed(R"({"Top100":[]})" + std::string(SaveAndLoad::kMaxFileBytes, ' '))},
    };
    // The cases share one folder and file name, so each pass has to leave the folder empty for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(FullPath("dataScore.json"), c.bytes);
        EXPECT_TRUE(SaveAndLoad::HasFile(Folder(), "dataScore.json"));
        LogCapture log;
        EXPECT_EQ(SaveAndLoad::TryLoadData<RankTop200SaveData>(Folder(), "dataScore.json"), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Error, FullPath("dataScore.json")));
        // Kept beside under a time-stamped name, out of the way of the next save.
        EXPECT_FALSE(SaveAndLoad::HasFile(Folder(), "dataScore.json"));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
            // The time stamp cannot be known beforehand, so just the start of the name is matched;
            // rfind with position 0 tests for a prefix.
            if (entry.path().filename().string().rfind("dataScore.json.corrupt-", 0) == 0) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Moving the file aside must not alter its bytes. With the comparison inside EXPECT_TRUE,
        // a mismatch does not print the contents, which run to over 4 MB in the last case.
        EXPECT_TRUE(ReadRaw(aside[0]) == c.bytes);
        // Without this the next case would find two set-aside files and fail the count above.
        fs::remove(aside[0]);
        EXPECT_THROW(SaveAndLoad::loadData<RankTop200SaveData>(Folder(), "dataScore.json"),
                     std::runtime_error);
        // A failed load must not touch the caller's object, so it is filled first and compared
        // afterwards.
        RankTop200SaveData kept = Leaderboard(2);
        EXPECT_THROW(SaveAndLoad::loadData(&kept, Folder(), "dataScore.json"), std::runtime_error);
        EXPECT_EQ(kept, Leaderboard(2));
    }
}

TEST_F(SaveAndLoadTest, AFailedSaveKeepsTheOldFileWhole) {
    const RankTop200SaveData old = Leaderboard(3);
    ASSERT_TRUE(SaveAndLoad::saveData(old, Folder(), "dataScore.json"));
    // A disk that refuses the new contents part-way (here a file size limit; a full disk alike).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write fails with an error that saveData can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers the soft limit alone, as an unprivileged process could not raise the hard one again.
    // A hundred rows take several thousand bytes of JSON, so 1024 stops the write part-way.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // The result is kept and checked after the limit and handler are restored, so that a failed
    // check cannot leave them in force for later tests.
    const bool saved100 = SaveAndLoad::saveData(Leaderboard(100), Folder(), "dataScore.json");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dataScore.json"));
    EXPECT_EQ(SaveAndLoad::loadData<RankTop200SaveData>(Folder(), "dataScore.json"), old);
    // The unfinished temporary file is removed as well and does not stay behind next to the good
    // one.
    EXPECT_FALSE(SaveAndLoad::HasFile(Folder(), "dataScore.json.tmp"));
}

TEST_F(SaveAndLoadTest, SaveCreatesTheFolderAndHasFileAndDeleteTakeBothForms) {
    // Neither level exists yet, so the save has to create both.
    const std::string folder = Folder() + "/deep/er";
    ASSERT_TRUE(SaveAndLoad::saveData(Leaderboard(1), folder, "a.json"));
    EXPECT_TRUE(SaveAndLoad::HasFile(folder, "a.json"));
    EXPECT_TRUE(SaveAndLoad::HasFile(folder + "/a.json"));
    EXPECT_FALSE(SaveAndLoad::HasFile(Folder(), "deep"));  // a folder is no save file
    SaveAndLoad::Delete(folder, "a.json");
    EXPECT_FALSE(SaveAndLoad::HasFile(folder, "a.json"));

    ASSERT_TRUE(SaveAndLoad::saveData(Leaderboard(1), folder, "a.json"));
    SaveAndLoad::Delete(folder + "/a.json");
    EXPECT_FALSE(SaveAndLoad::HasFile(folder + "/a.json"));
    LogCapture log;
    // The file is already gone, and deleting it again neither throws nor logs.
    SaveAndLoad::Delete(folder, "a.json");
    EXPECT_TRUE(log.Entries().empty());
}
