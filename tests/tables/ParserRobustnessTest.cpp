// Random and hostile table texts: the parser and the row loaders never crash and keep their invariants.
#include "TablesFixture.hpp"

#include "platform/core/Log.hpp"
#include "tables/D2TableMgr.hpp"
#include "tables/RefLanguage.hpp"
#include "tables/RefLvChessboard.hpp"
#include "tables/RefName.hpp"
#include "tables/TableText.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The field names a table text declares, read the simple way: the second non-empty line, split at tabs,
// trimmed, each name once. Empty when that line is missing or blank.
std::vector<std::string> HeaderFields(std::string_view text) {
    // A second, deliberately plain reading of the header that Check holds the parser's rows
    // against. It must stay independent of D2TableMgr, or both could be wrong in the same way.
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The bound includes text.size() so that a last line without a newline is taken too; start
    // then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    std::vector<std::string> fields;
    if (lines.size() < 2 || TableText::Trim(lines[1]).empty()) {
        return fields;
    }
    std::string_view header = lines[1];
    while (true) {
        size_t tab = header.find('\t');
        std::string name(TableText::Trim(header.substr(0, tab)));
        // A repeated name keeps its first place, and an empty cell counts as a name: "a", "", "a"
        // gives the two fields "a" and "".
        if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
            fields.push_back(name);
        }
        if (tab == std::string_view::npos) {
            break;
        }
        header.remove_prefix(tab + 1);
    }
    return fields;
}

class Noise {
public:
    // A fixed seed makes a run repeatable, so a text that fails can be produced again.
    explicit Noise(uint32_t seed) : m_engine(seed) {}

    // Draws from 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_engine); }

    std::string Bytes(int length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text.push_back(static_cast<char>(Pick(256)));
        }
        return text;
    }

    // Table-shaped noise: plausible field names and keys, separators, spaces and stray bytes.
    std::string Tokens(int count) {
        // Listing an entry more than once raises its chance: the tab holds 3 of the 32 slots and
        // the bare newline 2, so the noise falls into lines and cells.
        static const char* const kTokens[] = {
            "\t",           "\t",        "\t",       "\n",    "\n",  "\r\n", "\r",     " ",
            "  ",           "1",         "01",       "2",     "-3",  "abc",  "ItemId", "Name",
            "Index",        "UnlockNum", "MinLV",    "MaxLV", "Key", "CN",   "true",   "1e9",
            "\xe3\x80\x80", "\xc2\xa0",  "\xe2\x80", "\xff",  "{0}", "\\n",  "果",     "\xc2",
        };
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += kTokens[Pick(static_cast<int>(std::size(kTokens)))];
        }
        return text;
    }

private:
    std::mt19937 m_engine;
};

class ParserRobustness : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        platform::Log::SetLevel("off");  // thousands of expected complaints; the capture still sees them
    }
    void TearDown() override {
        // The level is set through a static call and would outlast this fixture, so it is set
        // again for the tests that run afterwards.
        platform::Log::SetLevel("info");
        TablesFixture::TearDown();
    }

    // A failed ASSERT leaves this function but not the test that called it, so the loops below go
    // on to their next text.
    void Check(const std::string& text) {
        platform::LogCapture capture;
        const D2Table table = D2TableMgr::LoadTableByText("noise", text, 2, 3);
        const std::vector<std::string> fields = HeaderFields(text);
        std::set<std::string> keys;
        for (const auto& [key, row] : table) {
            // A row has one value per distinct field, however many cells its line really had.
            ASSERT_EQ(row.Size(), fields.size());
            for (size_t i = 0; i < row.Size(); ++i) {
                ASSERT_EQ(row.FieldAt(i), fields[i]);
                const std::string& value = row.ValueAt(i);
                // Trimming a value again must change nothing, which shows that the parser has
                // already trimmed it.
                ASSERT_EQ(TableText::Trim(value), value);
                ASSERT_EQ(value.find_first_of("\t\n"), std::string::npos);
            }
            // Keys are kept as written, not converted, so each must occur literally in the text;
            // "1" and "01" are still two keys here.
            ASSERT_NE(text.find(key), std::string::npos);
            ASSERT_EQ(key.find_first_of("\t\n"), std::string::npos);
            ASSERT_TRUE(keys.insert(key).second);
        }

        // The typed loaders take whatever rows came out, including keys that do not parse.
        RefDataMgr::ClearAll();
        D2TableMgr::LoadByTable(RefName::cacheMap, table);
        D2TableMgr::LoadByTable(RefLvChessboard::cacheMap, table);
        D2TableMgr::LoadByTable(RefLanguage::cacheMap, table);
        // Keys that convert to the same number share one entry, so a cache may end up smaller than
        // the table but not larger.
        ASSERT_LE(RefName::cacheMap.Size(), table.Size());
        ASSERT_LE(RefLanguage::cacheMap.Size(), table.Size());
        // The pointer to the line being read must be cleared after loading, or it would point into
        // a row that is gone.
        ASSERT_EQ(RefBase::lineValue, nullptr);
        // The result is ignored because the rows are random; the call just has to return.
        RefLvChessboard::GetUnlockNum(5);
        for (const auto& entry : RefLanguage::cacheMap) {
            // Here random keys and cells serve as format texts for a single argument, so bad
            // placeholders must not let an exception out.
            RefLanguage::GetValueParam(entry.first, {"x"}, RefLanguage::ChineseSimplified);
        }
    }
};

TEST_F(ParserRobustness, RandomBytes) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        Noise noise(seed);
        // 150 texts for each of three seeds, 0 to 599 bytes long, so an empty text can occur too.
        for (int i = 0; i < 150; ++i) {
            Check(noise.Bytes(noise.Pick(600)));
        }
    }
}

TEST_F(ParserRobustness, RandomTableShapedTexts) {
    for (uint32_t seed : {21u, 22u, 23u}) {
        Noise noise(seed);
        for (int i = 0; i < 200; ++i) {
            Check(noise.Tokens(noise.Pick(300)));
        }
    }
}

TEST_F(ParserRobustness, HugeLinesAndRepeatedKeys) {
    Noise noise(31);
    std::string wide = "about\n";
    for (int i = 0; i < 20000; ++i) {
        wide += (i ? "\t" : "") + std::string("F") + std::to_string(i % 500);  // 500 names, each 40 times
    }
    // The first row has a single huge value and leaves the remaining fields without cells; the
    // second is nothing but tabs, more than the header has.
    wide += "\n1\t" + std::string(200000, 'x') + "\n" + std::string(30000, '\t') + "\n";
    Check(wide);

    std::string repeated = "about\nItemId\tName\n";
    for (int i = 0; i < 2000; ++i) {
        // 2000 rows share the keys 0 to 19, so keys repeat heavily and the uniqueness test in
        // Check has real work.
        repeated += std::to_string(noise.Pick(20)) + "\tname" + std::to_string(i) + "\n";
    }
    Check(repeated);
    // Newlines alone give no non-empty line and so no header. The carriage returns after it form
    // one long line, which again leaves the header line missing.
    Check(std::string(100000, '\n'));
    Check(std::string(100000, '\r'));
    // The second line exists but is blank once trimmed, so there are no fields although a row
    // follows.
    Check("about\n" + std::string(50000, ' ') + "\n1\tx\n");
}

}  // namespace
