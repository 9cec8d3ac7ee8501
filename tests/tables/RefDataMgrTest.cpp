// Loading tables from resources into the row caches: order, messages, key conversion and misses.
#include "TablesFixture.hpp"

#include "frame/LocalAssetMgr.hpp"
#include "platform/core/Log.hpp"
#include "tables/RefFruitName.hpp"
#include "tables/RefLanguage.hpp"
#include "tables/RefLvChessboard.hpp"
#include "tables/RefName.hpp"
#include "tables/RefTask.hpp"
#include "tables/RefUnits.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

namespace {

// A row type keyed by an enumeration; it also records the pending count seen while it is read.
struct RefProbeKind : RefBase {
    // Stands in the loader's messages about this type, as the enum key test below shows.
    static constexpr std::string_view TypeName = "RefProbeKind";
    // Starts at -1, so a count of 0 seen during a load differs from no row having been read. It is
    // static so the test can read it without holding a row.
    static inline int pendingsSeen = -1;
    TaskType Kind = TaskType::Nothing;
    int Amount = 0;
    std::string GetFirstKeyName() const override { return "Kind"; }
    std::string_view GetTypeName() const override { return TypeName; }
    void LoadByLine(const D2Row& _value, int _line) override {
        // The base has to take the row and line number first: the getters below receive just a
        // column name and depend on it for the row.
        RefBase::LoadByLine(_value, _line);
        Kind = GetEnum<TaskType>("Kind");
        Amount = GetInt("Amount");
        // Copied while the row is being converted, because the count is back to 0 once LoadGeneric
        // returns.
        pendingsSeen = RefDataMgr::pendings;
    }
};

// Drops the levels and keeps the order, so comparing the whole list also catches a message that is
// missing, extra or out of place.
std::vector<std::string> Logged(const platform::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& entry : capture.Entries()) {
        lines.push_back(entry.text);
    }
    return lines;
}

class RefDataMgrLoad : public TablesFixture {};

TEST_F(RefDataMgrLoad, InitBasicLoadsTheFiveTablesInOrder) {
    WriteTable("name", "names\nItemId\tName\n101\tAda\n102\tБорис\n");
    WriteTable("units", "units\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n");
    WriteTable("fruitname", "fruits\nIndex\tName\n0\tCherry\n1\tApple\n");
    WriteTable("lv_chessbroad", "levels\nIndex\tUnlockNum\tMinLV\tMaxLV\n1\t4\t1\t5\n");
    WriteTable("language",
               "texts\nKey\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
               "Start\t开始\tStart\tJugar\tJouer\tMulai\tGioca\tスタート\t시작\tJogar\tИграть\tเริ่ม\tBaşla\tBắ"
               "t đầu\t開始\n");
    platform::LogCapture capture;
    // The caches are read straight after this call, so InitBasic must have finished loading when
    // it returns.
    RefDataMgr::Instance().InitBasic();
    // The full list is compared, so a single error or warning would fail too. Each table must end
    // before the next one starts, and cnt is the number of rows filed.
    EXPECT_EQ(Logged(capture), (std::vector<std::string>{
                                   "LoadTable:<name> start ...",
                                   "LoadTable:<name> end !!! cnt:2",
                                   "LoadTable:<units> start ...",
                                   "LoadTable:<units> end !!! cnt:3",
                                   "LoadTable:<fruitname> start ...",
                                   "LoadTable:<fruitname> end !!! cnt:2",
                                   "LoadTable:<lv_chessbroad> start ...",
                                   "LoadTable:<lv_chessbroad> end !!! cnt:1",
                                   "LoadTable:<language> start ...",
                                   "LoadTable:<language> end !!! cnt:1",
                               }));
    EXPECT_EQ(RefDataMgr::pendings, 0);
    ASSERT_NE(RefName::GetRef(102), nullptr);
    EXPECT_EQ(RefName::GetRef(102)->Name, "Борис");
    // Lines count from 1 in the file: title 1, header 2, Ada 3, Борис 4.
    EXPECT_EQ(RefName::GetRef(102)->line, 4);
    EXPECT_EQ(RefUnits::GetRef(2)->Part, "B");
    EXPECT_EQ(RefFruitName::GetRef(1)->Name, "Apple");
    // At takes a position, not a key: the row with Index 1 is the first one filed and sits at 0.
    const RefLvChessboard& range = *RefLvChessboard::cacheMap.At(0).second;
    EXPECT_EQ(range.UnlockNum, 4);
    EXPECT_EQ(range.Min, 1);
    EXPECT_EQ(range.Max, 5);
    EXPECT_EQ(RefLanguage::GetValue("Start", RefLanguage::Thai), "เริ่ม");
}

// No table is written here. A missing file must neither stop the others from loading nor leave the
// pending count raised.
TEST_F(RefDataMgrLoad, MissingTablesAreEmpty) {
    platform::LogCapture capture;
    RefDataMgr::Instance().InitBasic();
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(RefName::cacheMap.Empty());
    EXPECT_TRUE(RefLvChessboard::cacheMap.Empty());
    const std::vector<std::string> logged = Logged(capture);
    // Five tables with three messages each: start, failure, end. The failure of table n, counted
    // from 0, is at 3n + 1, so the fourth table's is at 10 and the fifth's at 13.
    ASSERT_EQ(logged.size(), 15u);
    EXPECT_EQ(logged[0], "LoadTable:<name> start ...");
    EXPECT_EQ(logged[1], "Failed Load_RefData from refdata/name");
    EXPECT_EQ(logged[2], "LoadTable:<name> end !!! cnt:0");
    EXPECT_EQ(logged[10], "Failed Load_RefData from refdata/lv_chessbroad");
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Failed Load_RefData from refdata/units"));
    EXPECT_EQ(logged[13], "Failed Load_RefData from refdata/language");
    // Without any range the look-up falls back to 1.
    EXPECT_EQ(RefLvChessboard::GetUnlockNum(3), 1);
}

TEST_F(RefDataMgrLoad, KeysThatConvertAlikeKeepTheLaterRowInTheFirstPlace) {
    WriteTable(
        "lv_chessbroad",
        "levels\nIndex\tUnlockNum\tMinLV\tMaxLV\n1\t4\t1\t5\n2\t8\t6\t20\n01\t6\t1\t5\nx\t9\t30\t40\n");
    RefDataMgr::Instance().LoadGeneric<RefLvChessboard, int>(RefLvChessboard::cacheMap);
    // "1" and "01" are two parsed rows but one key; "x" does not parse and files under 0.
    ASSERT_EQ(RefLvChessboard::cacheMap.Size(), 3u);
    EXPECT_EQ(RefLvChessboard::cacheMap.At(0).first, 1);
    EXPECT_EQ(RefLvChessboard::cacheMap.At(0).second->UnlockNum, 6);
    EXPECT_EQ(RefLvChessboard::cacheMap.At(0).second->line, 5);
    // The key "x" becomes 0, yet its row is filed last because positions follow the file and not
    // the key.
    EXPECT_EQ(RefLvChessboard::cacheMap.At(2).first, 0);
    EXPECT_EQ(RefLvChessboard::GetUnlockNum(3), 6);
    // The row filed under 0 still takes part in level look-ups: 35 lies in its range 30 to 40.
    EXPECT_EQ(RefLvChessboard::GetUnlockNum(35), 9);
}

TEST_F(RefDataMgrLoad, EnumKeysParseIgnoringCaseAndBadOnesAreSkipped) {
    WriteTable("probekind", "kinds\nKind\tAmount\ngametimes\t3\nBogus\t4\nSIGNINDAY\t5\n");
    // A cache of the test's own, as LoadGeneric fills whichever one it is given.
    RefCache<TaskType, RefProbeKind> cache;
    platform::LogCapture capture;
    RefDataMgr::Instance().LoadGeneric<RefProbeKind, TaskType>(cache);
    EXPECT_EQ(Logged(capture), (std::vector<std::string>{
                                   "LoadTable:<probekind> start ...",
                                   "RefProbeKind: key \"Bogus\" of column Kind is no value of TaskType",
                                   "probekind表第4行解析错误 字段填写错误或是枚举不存在或是存在空行",
                                   "LoadTable:<probekind> end !!! cnt:2",
                               }));
    ASSERT_EQ(cache.Size(), 2u);
    // Find gives a pointer to the stored entry, which itself points to the row, hence the two
    // dereferences.
    EXPECT_EQ((*cache.Find(TaskType::GameTimes))->Amount, 3);
    EXPECT_EQ((*cache.Find(TaskType::SignInDay))->Amount, 5);
    // The table counts as pending while its rows are converted, and no longer once it is filed.
    EXPECT_EQ(RefProbeKind::pendingsSeen, 1);
    EXPECT_EQ(RefDataMgr::pendings, 0);
    // Must be null again even though one of the rows was rejected on the way.
    EXPECT_EQ(RefBase::lineValue, nullptr);
}

TEST_F(RefDataMgrLoad, InitOnlyLogs) {
    // A table that could be loaded is present, so the empty cache at the end shows that Init does
    // not load it.
    WriteTable("name", "names\nItemId\tName\n101\tAda\n");
    platform::LogCapture capture;
    RefDataMgr::Instance().Init();
    EXPECT_EQ(Logged(capture),
              (std::vector<std::string>{"RefDataMgr Init Start!!!", "RefDataMgr Init End!!!"}));
    EXPECT_TRUE(RefName::cacheMap.Empty());
}

TEST_F(RefDataMgrLoad, LoadRefDataCallsBackAlsoOnAMiss) {
    WriteTable("units", "units\nUnitsID\tPart\n");
    std::vector<std::optional<std::string>> received;
    // Captures by reference, which works because Load_RefData calls back before it returns; the
    // size is checked right afterwards.
    const auto keep = [&](const std::optional<std::string>& text) { received.push_back(text); };
    platform::LogCapture capture;
    LocalAssetMgr::Instance().Load_RefData("units", keep);
    LocalAssetMgr::Instance().Load_RefData("nothing", keep);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], std::optional<std::string>("units\nUnitsID\tPart\n"));
    // A miss arrives as no value rather than as an empty text, so a caller can tell it from an
    // empty file.
    EXPECT_EQ(received[1], std::nullopt);
    // The successful load logs nothing; the message belongs to the miss.
    EXPECT_EQ(Logged(capture), std::vector<std::string>{"Failed Load_RefData from refdata/nothing"});
    EXPECT_EQ(LocalAssetMgr::basic_ui, "ui/");
    EXPECT_EQ(LocalAssetMgr::basic_music, "Sound/");
}

}  // namespace

// The start needs one usable row in each of its four tables; rows whose columns fell back (a number
// that is no number, an empty or missing column, a range the board cannot lay out) are filed but do
// not count.
TEST_F(RefDataMgrLoad, AStartTableCountsOnlyRowsWithEveryColumnUsable) {
    struct Case {
        const char* levels;
        bool starts;
    };
    // In the first case one good row is enough, whatever becomes of the row keyed "abc". The
    // second has a word, an empty cell and a missing column; the third has numbers that parse but
    // cannot be used: 40 plates, a range from 9 down to 6, and 0 plates.
    const Case cases[] = {
        {"levels\nIndex\tUnlockNum\tMinLV\tMaxLV\nabc\t4\t1\t5\n2\t8\t6\t20\n", true},
        {"levels\nIndex\tUnlockNum\tMinLV\tMaxLV\n1\tfour\t1\t5\n2\t\t6\t20\n3\t4\t9\n", false},
        {"levels\nIndex\tUnlockNum\tMinLV\tMaxLV\n1\t40\t1\t5\n2\t4\t9\t6\n3\t0\t1\t5\n", false},
        {"\x8f\x01\xfe\t\x02\nIn\xff"
         "dex\t\x7f\n\x13\t\x80\x81\n\xc3\x28\t\t\t\n",
         false},
    };
    for (const Case& c : cases) {
        // Adds the table text to a failure, since the cases share the same assertions.
        SCOPED_TRACE(c.levels);
        // The caches outlive a pass of the loop; the good row of the first case would otherwise
        // let the later ones start.
        RefDataMgr::ClearAll();
        // The other three tables are valid in each pass, so the level table alone decides. The
        // language table is not written, and the start must succeed without it.
        WriteTable("name", "names\nItemId\tName\n101\tAda\n");
        WriteTable("units", "units\nUnitsID\tPart\n0\tK\n");
        WriteTable("fruitname", "fruits\nIndex\tName\n0\tCherry\n");
        WriteTable("lv_chessbroad", c.levels);
        RefDataMgr::Instance().InitBasic();
        // Rows are filed even where CheckBasic throws, so the refusal comes from unusable rows and
        // not from an empty cache.
        EXPECT_FALSE(RefLvChessboard::cacheMap.Empty());
        if (c.starts) {
            EXPECT_NO_THROW(RefDataMgr::CheckBasic());
        } else {
            EXPECT_THROW(RefDataMgr::CheckBasic(), std::runtime_error);
        }
    }
}
