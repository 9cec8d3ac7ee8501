// TableText: table numbers read with the game's one invariant-format reader, booleans and trimming.
#include "tables/TableText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

TEST(TableText, ParseFloatReadsTheInvariantFormatAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A comma between integer digits is skipped, so "1,234.5" reads as 1234.5, but a leading comma
    // or one after the decimal point refuses the whole text. The range ends differ: 1e-50 is too
    // small for a float and reads as 0, while 1e39 lies above the largest float (about 3.4e38) and
    // gives nullopt instead of infinity.
    const Case cases[] = {
        {"2.5", 2.5f},         {" \t-0.75\r", -0.75f}, {"+.5", 0.5f},          {"1,234.5", 1234.5f},
        {"1.5E+3", 1500.0f},   {"Infinity", inf},      {"-infinity", -inf},    {"1e-50", 0.0f},
        {"", std::nullopt},    {"abc", std::nullopt},  {",5", std::nullopt},   {"1.5,0", std::nullopt},
        {"+-1", std::nullopt}, {"inf", std::nullopt},  {"1e39", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(TableText::ParseFloat(c.text), c.expected);
    }
    // NaN compares unequal even to itself, so EXPECT_EQ in the loop above could not check it.
    const std::optional<float> nan = TableText::ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(TableText, ParseIntAndParseBoolTakeWhatTheTablesWrite) {
    EXPECT_EQ(TableText::ParseInt(" +12 "), 12);
    EXPECT_EQ(TableText::ParseInt("-7"), -7);
    EXPECT_EQ(TableText::ParseInt("12.5"), std::nullopt);
    // Above 2147483647, the largest 32-bit int: refused, not wrapped or clamped.
    EXPECT_EQ(TableText::ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(TableText::ParseBool("TRUE"), true);
    EXPECT_EQ(TableText::ParseBool(" false "), false);
    EXPECT_EQ(TableText::ParseBool("yes"), std::nullopt);
}

}  // namespace
