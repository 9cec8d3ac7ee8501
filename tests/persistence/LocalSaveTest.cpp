/*
 * Runs the static LocalSave calls against a preference store in a temporary folder, so what is
 * checked is the stored form as well as the value. Values go in through one typed setter and often
 * come back through a different getter, which shows that a bool is an int and a list is JSON text.
 * Persistence is checked by saving, reopening the store and reading again.
 */
#include "persistence/LocalSave.hpp"

#include "persistence/RankInfo.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <string_view>

using platform::LogCapture;
using platform::LogLevel;

namespace {

enum class TestTask { BestScore, SignInDay };

// The returned text is the preference key: the value set under TestTask::BestScore is read back
// below with the plain string "BestScore". Whatever is not BestScore maps to "SignInDay", so a
// third enumerator would share that key until it gets a branch here.
std::string_view Name(TestTask task) {
    return task == TestTask::BestScore ? "BestScore" : "SignInDay";
}

// Members are built in declaration order and destroyed in reverse, so m_dir has to stay above
// m_prefs: the folder must exist before the store opens in it and must outlast it.
class LocalSaveTest : public ::testing::Test {
protected:
    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
};

}  // namespace

TEST_F(LocalSaveTest, BoolIsTheIntOneOrZeroAndOnlyOneReadsTrue) {
    LocalSave::SetBool("OpenMusic", true);
    EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 1);
    LocalSave::SetBool("OpenMusic", false);
    EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 0);

    // The default passed below is true, so a false result for 2 or -1 comes from the stored number
    // and not from the fallback.
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, expected] : stored) {
        SCOPED_TRACE(value);
        LocalSave::SetInt("GuideOpenChest", value);
        EXPECT_EQ(LocalSave::GetBool("GuideOpenChest", true), expected);
    }
    // A key that was never set returns whichever default is passed, and asking for it does not
    // create it.
    EXPECT_TRUE(LocalSave::GetBool("OpenVirate", true));
    EXPECT_FALSE(LocalSave::GetBool("OpenVirate", false));
    EXPECT_FALSE(LocalSave::HasKey("OpenVirate"));
}

TEST_F(LocalSaveTest, ANamedValueIsStoredUnderItsName) {
    LocalSave::SetInt(TestTask::BestScore, 7);
    EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 7);
    EXPECT_EQ(LocalSave::GetInt(TestTask::BestScore), 7);
    EXPECT_EQ(LocalSave::GetInt(TestTask::SignInDay, 3), 3);
}

TEST_F(LocalSaveTest, ListsAreStoredAsTargetJson) {
    LocalSave::SetList<int>("ids", {1, -2, 3});
    EXPECT_EQ(LocalSave::GetString("ids"), R"({"target":[1,-2,3]})");
    EXPECT_EQ(LocalSave::GetList<int>("ids"), (std::vector<int>{1, -2, 3}));

    // The text is the shortest that reads back as the same float: 0.1f widened to double would
    // print as 0.10000000149011612. A whole number keeps its ".0".
    LocalSave::SetList<float>("rates", {0.1f, 2.0f});
    EXPECT_EQ(LocalSave::GetString("rates"), R"({"target":[0.1,2.0]})");
    EXPECT_EQ(LocalSave::GetList<float>("rates"), (std::vector<float>{0.1f, 2.0f}));

    // Names are kept as UTF-8, not escaped.
    LocalSave::SetList<std::string>("names", {"苹果", "a\"b"});
    EXPECT_EQ(LocalSave::GetString("names"), R"({"target":["苹果","a\"b"]})");
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), (std::vector<std::string>{"苹果", "a\"b"}));

    std::vector<RankInfo> rows{{1, 500, 9, "Zoë"}, {2, 400, 8, "李"}};
    LocalSave::SetList("rows", rows);
    EXPECT_EQ(LocalSave::GetList<RankInfo>("rows"), rows);

    LocalSave::SetList<int>("none", {});
    EXPECT_EQ(LocalSave::GetString("none"), R"({"target":[]})");
}

TEST_F(LocalSaveTest, ListTextThatIsNotAListReadsEmpty) {
    struct Case {
        const char* text;
        bool logged;
    };
    // Empty text and an object without "target" count as "no list yet" and stay silent; the rest
    // is logged. One bad element empties the whole list, so [1,null] does not give [1]. 1.5 is not
    // truncated, and 3000000000 is refused because an int ends at 2147483647.
    const Case cases[] = {
        {"", false},
        {"{}", false},
        {R"({"other":[1]})", false},
        {"not json", true},
        {"[1,2,3]", true},
        {R"({"target":5})", true},
        {R"({"target":["a"]})", true},
        {R"({"target":[1.5]})", true},
        {R"({"target":[3000000000]})", true},
        {R"({"target":[1,null]})", true},
        {"{\"target\":[1]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LocalSave::SetString("list", c.text);
        // Created after SetString and anew for each case, so only entries from this read are
        // counted.
        LogCapture log;
        EXPECT_TRUE(LocalSave::GetList<int>("list").empty());
        EXPECT_EQ(log.Contains(LogLevel::Error, "\"list\""), c.logged);
    }
    LogCapture log;
    EXPECT_TRUE(LocalSave::GetList<int>("missing").empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalSaveTest, SaveAllPersistsAndDeleteAllClears) {
    LocalSave::SetInt("CurLV", 12);
    LocalSave::SetString("Gold", "1500");
    LocalSave::SetFloat("f", 1.25f);
    ASSERT_TRUE(LocalSave::SaveAll());
    // Reopening makes the reads below depend on what SaveAll wrote, not on values still held in
    // memory. 1.25 has an exact binary form, so the float can be compared with plain equality.
    m_prefs.Reopen();
    EXPECT_EQ(LocalSave::GetInt("CurLV", 1), 12);
    EXPECT_EQ(LocalSave::GetString("Gold", "0"), "1500");
    EXPECT_EQ(LocalSave::GetFloat("f"), 1.25f);

    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("CurLV"));
    EXPECT_EQ(LocalSave::GetInt("CurLV", 1), 1);
    // The deletion has to be saved as well; the reopen then shows that the old values do not come
    // back from disk.
    ASSERT_TRUE(LocalSave::SaveAll());
    m_prefs.Reopen();
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
}
