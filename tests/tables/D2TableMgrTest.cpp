// Parsing table texts: line counting, field lines, row building and every malformed-line message.
#include "platform/core/Log.hpp"
#include "tables/D2TableMgr.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// "key:F=V,F=V|key:..." in file order.
std::string Dump(const D2Table& table) {
    // Flattens a whole table into one string, so a single comparison covers the row order, the
    // field order and the values. An empty table gives an empty string.
    std::string out;
    for (const auto& [key, row] : table) {
        if (!out.empty()) {
            out += '|';
        }
        out += key + ':';
        for (size_t i = 0; i < row.Size(); ++i) {
            out += (i ? "," : "") + row.FieldAt(i) + '=' + row.ValueAt(i);
        }
    }
    return out;
}

// Keeps only the text of each captured entry, in logging order; the level is not compared.
std::vector<std::string> Lines(const platform::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& entry : capture.Entries()) {
        lines.push_back(entry.text);
    }
    return lines;
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* parsed;
    std::vector<std::string> logs;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, RowsAndMessages) {
    const ParseCase& c = GetParam();
    // The capture has to exist before the load, since the messages are logged while the text is
    // parsed.
    platform::LogCapture capture;
    // The 2 is the field line and the 3 the first row line, both counted from 1. The "t" is the
    // table name that the expected messages quote.
    const D2Table table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
    EXPECT_EQ(Dump(table), c.parsed);
    EXPECT_EQ(Lines(capture), c.logs);
}

const ParseCase kParseCases[] = {
    {"Plain", "about\nA\tB\n1\tx\n2\ty\n", "1:A=1,B=x|2:A=2,B=y", {}},
    {"EmptyText", "", "", {}},
    {"OnlyLineFeeds", "\n\n\n", "", {}},
    {"HeaderOnly", "about\nA\tB\n", "", {}},
    // Empty lines are dropped before counting, so the names are on the third physical line.
    {"BlankFirstLine", "\nabout\nA\tB\n1\tx\n", "1:A=1,B=x", {}},
    // A line of spaces counts as a line: "about" becomes the field line and "A\tB" the first row.
    {"SpacesFirstLine", "   \nabout\nA\tB\n1\tx\n", "A:about=A|1:about=1", {}},
    {"CrLfTrimmedFromLastValue", "about\r\nA\tB\r\n1\tx\r\n", "1:A=1,B=x", {}},
    // The key is the first value as written; the field values are trimmed.
    {"KeyKeepsItsSpaces", "about\nA\tB\n 7 \t x \n", " 7 :A=7,B=x", {}},
    {"SingleColumnKeyKeepsCr", "about\r\nA\r\n1\r\n", "1\r:A=1", {}},
    {"UnicodeSpacesTrimmed", "about\nA\tB\n1\t\u3000x\u00a0\n", "1:A=1,B=x", {}},
    {"FieldNamesTrimmed", "about\n A \t B\r\n1\tx\n", "1:A=1,B=x", {}},
    {"MissingValuesAreEmpty", "about\nA\tB\tC\n1\tx\n", "1:A=1,B=x,C=", {}},
    {"ExtraValuesIgnored", "about\nA\tB\n1\tx\ty\tz\n", "1:A=1,B=x", {}},
    {"EmptyValuesKept", "about\nA\tB\tC\n1\t\tz\n", "1:A=1,B=,C=z", {}},
    {"LaterDuplicateFieldWins", "about\nA\tB\tA\n1\tx\t9\n", "1:A=9,B=x", {}},
    {"OneValueInOneFieldTable", "about\nA\n1\n2\n", "1:A=1|2:A=2", {}},
    {"SpacesOnlyRowSkippedSilently", "about\nA\tB\n  \t \n1\tx\n", "1:A=1,B=x", {}},
    {"KeysOneAndZeroOneDiffer", "about\nA\tB\n1\tx\n01\ty\n", "1:A=1,B=x|01:A=01,B=y", {}},
    {"SingleValueRowSkipped",
     "about\nA\tB\n1\tx\nlonely\n2\ty\n",
     "1:A=1,B=x|2:A=2,B=y",
     {"这是一个空行,表:t , 行:4"}},
    {"DuplicateKeyKeepsFirst",
     "about\nA\tB\n1\tx\n1\ty\n2\tz\n",
     "1:A=1,B=x|2:A=2,B=z",
     {"ParseTable add row failed, key already present, name:t, key:1, line:4"}},
    {"NoFieldLine", "about\n \r\n1\tx\n2\ty\n", "", {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
    // Line numbers in messages count non-empty lines only.
    {"LineNumbersSkipEmptyLines", "about\n\nA\tB\n\n\n1\tx\nx\n", "1:A=1,B=x", {"这是一个空行,表:t , 行:4"}},
};

INSTANTIATE_TEST_SUITE_P(D2TableMgr, ParseTable, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so a new case must follow that.
                             return std::string(p.param.name);
                         });

TEST(D2TableMgr, RowFindsFieldsByName) {
    const D2Table table = D2TableMgr::LoadTableByText("t", "about\nId\tName\n5\tKiwi\n", 2, 3);
    const D2Row* row = table.Find("5");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Find("Name"), nullptr);
    EXPECT_EQ(*row->Find("Name"), "Kiwi");
    // Field names match by exact case, and an unknown field or key gives a null pointer rather
    // than an empty row.
    EXPECT_EQ(row->Find("name"), nullptr);
    EXPECT_EQ(table.Find("6"), nullptr);
}

TEST(D2TableMgr, OtherFieldAndContentLines) {
    // Rows start at contentLine; the lines between the field line and it are ignored.
    const D2Table table = D2TableMgr::LoadTableByText("t", "A\tB\nignored\n1\tx\n", 1, 3);
    EXPECT_EQ(Dump(table), "1:A=1,B=x");
}

TEST(D2TableMgr, MissingResourceIsEmptyAndSilent) {
    platform::LogCapture capture;
    // An absent resource is passed as nullopt and gives an empty table with no message; a present
    // text is parsed like one given to LoadTableByText.
    EXPECT_TRUE(D2TableMgr::LoadTable("t", std::nullopt, 2, 3).Empty());
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(Dump(D2TableMgr::LoadTable("t", std::string("about\nA\n3\n"), 2, 3)), "3:A=3");
}

// Only the leading "Ref" goes and the rest is lowered with underscores kept, so RefLv_ChessBroad
// becomes lv_chessbroad.
TEST(D2TableMgr, ShortNameDropsRefAndLowersCase) {
    EXPECT_EQ(D2TableMgr::RefShortName("RefName"), "name");
    EXPECT_EQ(D2TableMgr::RefShortName("RefLv_ChessBroad"), "lv_chessbroad");
    EXPECT_EQ(D2TableMgr::RefShortName("RefFruitName"), "fruitname");
}

}  // namespace
