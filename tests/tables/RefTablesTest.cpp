// The row types: their columns, look-ups, miss messages, level ranges, language texts and name draws.
#include "TablesFixture.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "tables/RefFruitName.hpp"
#include "tables/RefLanguage.hpp"
#include "tables/RefLvChessboard.hpp"
#include "tables/RefName.hpp"
#include "tables/RefShop.hpp"
#include "tables/RefSign.hpp"
#include "tables/RefTask.hpp"
#include "tables/RefUnits.hpp"

#include <gtest/gtest.h>

#include <span>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class RefTables : public TablesFixture {};

TEST_F(RefTables, LookUpMissesLogTheirKey) {
    struct Miss {
        // The look-ups return different row types; wrapping each as a yes-or-no call lets one loop
        // run them all.
        std::function<bool()> found;
        const char* message;
    };
    const Miss misses[] = {
        {[] { return RefName::GetRef(7) != nullptr; }, "error RefName key:7"},
        {[] { return RefUnits::GetRef(-1) != nullptr; }, "error RefUnits key:-1"},
        {[] { return RefFruitName::GetRef(34) != nullptr; }, "error RefFruitName key:34"},
        {[] { return RefShop::GetRef(3) != nullptr; }, "error RefShop key:3"},
        {[] { return RefSign::GetRef(1) != nullptr; }, "error RefSign key:1"},
        {[] { return RefTask::GetRef(12) != nullptr; }, "error RefTask key:12"},
    };
    for (const Miss& miss : misses) {
        // A new capture for each look-up, so the count of one below belongs to that miss alone.
        platform::LogCapture capture;
        // Nothing has been loaded, so every key misses: GetRef returns null and logs one error
        // naming the type and the key.
        EXPECT_FALSE(miss.found());
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].text, miss.message);
        EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
    }
}

TEST_F(RefTables, UnlockNumOfTheFirstRangeInFileOrder) {
    // The wide range comes first in the file although its key is larger: it wins where both match.
    WriteTable("lv_chessbroad",
               "levels\nIndex\tUnlockNum\tMinLV\tMaxLV\n9\t12\t40\t60\n1\t4\t1\t5\n2\t8\t6\t20\n3\t"
               "16\t50\t99\n");
    RefDataMgr::Instance().LoadGeneric<RefLvChessboard, int>(RefLvChessboard::cacheMap);
    // Level 55 lies in both 40 to 60 and 50 to 99, and the row that comes first in the file gives
    // 12. At 61 the first range has ended, so the other gives 16. The remaining levels are mostly
    // the edges of ranges, which belong to them.
    const struct {
        int lv;
        int plates;
    } cases[] = {{1, 4}, {5, 4}, {6, 8}, {20, 8}, {40, 12}, {55, 12}, {61, 16}, {99, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(RefLvChessboard::GetUnlockNum(c.lv), c.plates) << "level " << c.lv;
    }
    // One level below all ranges, the two edges of the gap between 20 and 40, and one level above
    // them all.
    for (int lv : {0, 21, 39, 100}) {
        platform::LogCapture capture;
        // A miss still yields a usable count of 1, so the error message is the sole sign that no
        // range matched.
        EXPECT_EQ(RefLvChessboard::GetUnlockNum(lv), 1) << "level " << lv;
        EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "没有返回等级对应的UnlockNum"));
    }
}

TEST_F(RefTables, MetaTablesReadTheirEnumerationColumns) {
    WriteTable("shop",
               "shop\nItemId\tUnLockType\tParam\tDesc\n1\tgold\t500\tHat\n2\tTask\t3\tScarf\n3\t\t0\t\n");
    WriteTable("sign", "sign\nDay\tRewardType\tRewardNum\n1\tCoin\t100\n2\tITEM\t1\n");
    WriteTable("task", "task\nTaskId\tTaskType\tCondition\n7\treliveTimes\t2\n8\tBestScore\t900\n");
    RefDataMgr& mgr = RefDataMgr::Instance();
    platform::LogCapture capture;
    // InitBasic does not load these three tables, so the test loads each one itself.
    mgr.LoadGeneric<RefShop, int>(RefShop::cacheMap);
    mgr.LoadGeneric<RefSign, int>(RefSign::cacheMap);
    mgr.LoadGeneric<RefTask, int>(RefTask::cacheMap);
    EXPECT_FALSE(capture.Contains(platform::LogLevel::Error, ""));
    ASSERT_NE(RefShop::GetRef(2), nullptr);
    // Enumeration cells ignore case, like enumeration keys: "gold", "ITEM" and "reliveTimes" all
    // find their value.
    EXPECT_EQ(RefShop::GetRef(1)->UnLockType, UnLockType::Gold);
    EXPECT_EQ(RefShop::GetRef(1)->Param, 500);
    EXPECT_EQ(RefShop::GetRef(2)->UnLockType, UnLockType::Task);
    EXPECT_EQ(RefShop::GetRef(2)->Desc, "Scarf");
    // Row 3 leaves the type cell empty, which reads as None.
    EXPECT_EQ(RefShop::GetRef(3)->UnLockType, UnLockType::None);
    EXPECT_EQ(RefSign::GetRef(2)->RewardType, RewardType::Item);
    EXPECT_EQ(RefSign::GetRef(1)->RewardNum, 100);
    EXPECT_EQ(RefTask::GetRef(7)->TaskType, TaskType::ReliveTimes);
    EXPECT_EQ(RefTask::GetRef(8)->Condition, 900);
}

class RefLanguageTexts : public TablesFixture {
protected:
    void SetUp() override {
        // The base set-up has to run before WriteTable, which the base provides.
        TablesFixture::SetUp();
        std::string text = "texts\nKey\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n";
        // Each column holds its own name, so the chosen column is visible in the result.
        text += "Hello\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n";
        // The doubled backslash puts the two characters backslash and n into the file; a real line
        // break would end the table row. GetValue turns the pair into a break.
        text += "Two\\nLines\tA\\nB\n";                 // only CN filled
        text += "Win {0}\t赢了{0}金币\t{1} und {0}\n";  // DE needs two arguments
        // A lone brace is no valid format text, which the failure test below relies on.
        text += "Broken\t{\n";
        WriteTable("language", text);
        // Rows may be shorter than the header: the columns they leave out are empty, and look-ups
        // then fall back to the key.
        RefDataMgr::Instance().LoadGeneric<RefLanguage, std::string>(RefLanguage::cacheMap);
    }
};

TEST_F(RefLanguageTexts, ColumnChosenByLanguageCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {RefLanguage::French, "FR"},
        {RefLanguage::German, "DE"},
        {RefLanguage::Indonesian, "ID"},
        {RefLanguage::Italian, "IT"},
        {RefLanguage::Japanese, "JA"},
        {RefLanguage::Korean, "KO"},
        {RefLanguage::Portuguese, "PT"},
        {RefLanguage::Russian, "RU"},
        {RefLanguage::Spanish, "ES"},
        {RefLanguage::Thai, "TH"},
        {RefLanguage::Turkish, "TR"},
        {RefLanguage::Vietnamese, "VI"},
        {RefLanguage::ChineseSimplified, "CN"},
        {RefLanguage::ChineseTraditional, "ZH_TW"},
        {RefLanguage::English, "Hello"},
        {6, "Hello"},
        {16, "Hello"},
    };
    // English and the codes 6 and 16, which the table does not name, have no column, so they show
    // the key itself.
    for (const auto& c : cases) {
        EXPECT_EQ(RefLanguage::GetValue("Hello", c.code), c.text) << "code " << c.code;
    }
}

TEST_F(RefLanguageTexts, KeysEmptyTextsAndLineBreaks) {
    EXPECT_EQ(RefLanguage::GetValue("", RefLanguage::English), "");
    EXPECT_EQ(RefLanguage::GetValue("Unknown", RefLanguage::German), "Unknown");
    // A key without a row is shown exactly as written.
    EXPECT_EQ(RefLanguage::GetValue("No\\nRow", RefLanguage::English), "No\\nRow");
    // With a row present the pair becomes a line break, both in a filled cell and, for English, in
    // the key that serves as the text.
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines", RefLanguage::ChineseSimplified), "A\nB");
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines", RefLanguage::English), "Two\nLines");
    // An empty column falls back to the key as written.
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines", RefLanguage::Thai), "Two\\nLines");
}

TEST_F(RefLanguageTexts, ParametersFillPlaceholders) {
    const std::vector<std::string> none;
    const std::vector<std::string> one{"30"};
    platform::LogCapture capture;
    // Without arguments the text is not formatted at all: the placeholder stays and no error is
    // logged.
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", none, RefLanguage::English), "Win {0}");
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", one, RefLanguage::English), "Win 30");
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", one, RefLanguage::ChineseSimplified), "赢了30金币");
    // Placeholders go by number and not by position: in "{1} und {0}" the second argument b comes
    // first.
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", {"a", "b"}, RefLanguage::German), "b und a");
    // A key without a row is still used as the format text.
    EXPECT_EQ(RefLanguage::GetValueParam("Unknown {0}", one, RefLanguage::English), "Unknown 30");
    // An unknown key is a normal case for texts and logs nothing, unlike a GetRef miss on the
    // other tables.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(RefLanguageTexts, TextsThatDoNotFitTheirArgumentsComeBackUnformatted) {
    const struct {
        const char* key;
        int code;
        const char* text;
    } cases[] = {{"Win {0}", RefLanguage::German, "{1} und {0}"},
                 {"Broken", RefLanguage::ChineseSimplified, "{"}};
    // The German text asks for argument 1 while only argument 0 is given, and the other text is
    // malformed. Either way the caller gets the raw text and one error, not an exception.
    for (const auto& c : cases) {
        platform::LogCapture capture;
        EXPECT_EQ(RefLanguage::GetValueParam(c.key, {"30"}, c.code), c.text);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
        // The message names the key and not the text that failed, so the table row can be found
        // from the log.
        EXPECT_TRUE(capture.Contains(std::string("RefLanguage GetValueParam format failed, key:") + c.key));
    }
}

TEST_F(RefLanguageTexts, AKeptBufferIsOverwrittenWithAnyNumberOfArguments) {
    // Up to four arguments are formatted from the stack, more through a list: the same texts either way,
    // written over what the buffer held.
    const std::vector<std::string> args{"a", "b", "c", "d", "e", "f"};
    // None of these keys has a row, so each one is its own format text. The last case goes back to
    // one argument after six, so a short result has to replace a longer one.
    const struct {
        const char* key;
        size_t count;
        const char* text;
    } cases[] = {{"none", 0, "none"},           {"{0}", 1, "a"},       {"{0}{1}", 2, "ab"},
                 {"{2}{1}{0}", 3, "cba"},       {"{3}-{0}", 4, "d-a"}, {"{4}{3}{2}{1}{0}", 5, "edcba"},
                 {"{5} and {0}", 6, "f and a"}, {"{0}", 1, "a"}};
    // Starts filled, so a version that appended or left a tail behind would show at the first
    // case.
    std::string out = "left over from an earlier, longer text";
    for (const auto& c : cases) {
        RefLanguage::GetValueParam(out, c.key, std::span<const std::string>(args.data(), c.count));
        EXPECT_EQ(out, c.text) << c.key;
        // The overload that returns a string takes a vector, so the first count arguments are
        // copied into one; both overloads must agree.
        const std::vector<std::string> copy(args.begin(),
                                            args.begin() + static_cast<std::ptrdiff_t>(c.count));
        EXPECT_EQ(RefLanguage::GetValueParam(c.key, copy, RefLanguage::English), c.text) << c.key;
    }
    platform::LogCapture capture;
    // Argument 1 does not exist, as the one argument has number 0. The buffer must then hold the
    // raw text and not the "a" of the last case.
    RefLanguage::GetValueParam(out, "{1}", std::span<const std::string>(args.data(), 1));
    EXPECT_EQ(out, "{1}");
    EXPECT_TRUE(
        capture.Contains(platform::LogLevel::Error, "RefLanguage GetValueParam format failed, key:{1}"));
}

class RefNameDraw : public TablesFixture {
protected:
    // Takes finished rows, each an id, a tab, a name and a newline, and puts the title and header
    // lines before them.
    void Load(const std::string& rows) {
        WriteTable("name", "names\nItemId\tName\n" + rows);
        RefDataMgr::Instance().LoadGeneric<RefName, int>(RefName::cacheMap);
    }
};

TEST_F(RefNameDraw, RandomGetNameDrawsDistinctNames) {
    Load("101\tA\n102\tB\n103\tC\n104\tD\n105\tE\n");
    for (uint64_t seed : {1u, 2u, 3u}) {
        // Seeding before each draw makes the picks repeatable, and three seeds give the
        // distinctness check several draws to look at.
        platform::Random::Seed(seed);
        const auto three = RefName::RandomGetName(3);
        std::set<std::string> distinct;
        for (const RefName* name : three) {
            // A missing id would leave a null in the result, so this has to stop the test before
            // the name is read.
            ASSERT_NE(name, nullptr);
            distinct.insert(name->Name);
        }
        // Every row has its own name, so three distinct names mean that no row was drawn twice.
        EXPECT_EQ(distinct.size(), 3u);
        // Asking for exactly the table's size is still allowed and returns every row.
        const auto all = RefName::RandomGetName(5);
        EXPECT_EQ(all.size(), 5u);
    }
    EXPECT_TRUE(RefName::RandomGetName(0).empty());
}

TEST_F(RefNameDraw, RandomGetNameCannotAskForMoreThanTheTableHolds) {
    Load("101\tA\n102\tB\n");
    platform::LogCapture capture;
    const auto names = RefName::RandomGetName(5);
    // The request is cut down to the two rows there are, with an error, rather than filled up with
    // repeats or nulls.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(
        capture.Contains(platform::LogLevel::Error, "RandomGetName: 5 names asked, the name table holds 2"));
}

TEST_F(RefNameDraw, RandomGetNameLeavesAHoleForAMissingId) {
    Load("101\tA\n102\tB\n104\tD\n");  // ids are drawn from 101 to 103
    platform::LogCapture capture;
    // Three rows make the id range 101 to 103, and asking for three draws all of it. The outcome
    // therefore does not depend on the seed: 103 is always missed and 104 is never reached.
    const auto names = RefName::RandomGetName(3);
    ASSERT_EQ(names.size(), 3u);
    // The hole stays in the list as a null, so the list keeps the length asked for and callers
    // must test each entry.
    EXPECT_EQ(std::count(names.begin(), names.end(), nullptr), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "error RefName key:103"));
}

}  // namespace

// A language table with faults: each is logged with its line, and every row that can be read loads.
TEST_F(TablesFixture, ALanguageTableWithFaultsIsLoggedLineByLineAndTheRestLoads) {
    // FR is left out and XX added, so the header still has 15 cells; this is the 15 in the message
    // about the short row.
    std::string text = "texts\nKey\tCN\tDE\tES\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\tXX\n";  // no FR
    text +=
        "Start\t开始\tStart\tJugar\tMulai\tGioca\tスタート\t시작\tJogar\tИграть\tเริ่ม\tBaşla\tBắt "
        "đầu\t開始\t?\n";
    text += "Short\tkurz\n";                                                                         // line 4
    text += "\tohne Schlüssel\n";                                                                    // line 5
    // The key has a placeholder that the CN text lacks, so that text would silently drop the
    // number; the German one keeps it.
    text += "Won {0}\t赢了\t{0} gewonnen\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\t{0}\n";  // 6
    text += "Stop\t停止\tHalt\tParar\tBerhenti\tFerma\t停止\t정지\tParar\tСтоп\tหยุด\tDur\tDừng\t停止\t?\n";
    WriteTable("language", text);
    // Covers both the load and the check, since the expected messages may come from either.
    platform::LogCapture log;
    RefDataMgr::Instance().LoadGeneric<RefLanguage, std::string>(RefLanguage::cacheMap);
    // CheckText works on the raw text, where line numbers, unknown columns and cell counts can
    // still be seen; the loaded rows no longer show them.
    RefLanguage::CheckText(*platform::Resources::LoadText("refdata/language"));

    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "line 2: column FR is missing"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "line 2: unknown column \"XX\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "line 4: \"Short\" has 2 of 15 cells"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "line 5: no key"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "line 6: the CN text of \"Won {0}\""));
    EXPECT_EQ(RefLanguage::GetValue("Start", RefLanguage::Japanese), "スタート");
    EXPECT_EQ(RefLanguage::GetValue("Stop", RefLanguage::Thai), "หยุด") << "rows after the faults load";
    EXPECT_EQ(RefLanguage::GetValue("Stop", RefLanguage::French), "Stop") << "a missing column shows keys";
    // The short row is loaded despite its error, and its missing cells show the key.
    EXPECT_EQ(RefLanguage::GetValue("Short", RefLanguage::Russian), "Short");
    // A fault in one column leaves the others of that row usable: the German text is formatted as
    // usual.
    EXPECT_EQ(RefLanguage::GetValueParam("Won {0}", {"5"}, RefLanguage::German), "5 gewonnen");
}
