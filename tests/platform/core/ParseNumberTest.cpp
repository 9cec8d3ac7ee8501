// The number parser: the library's from_chars and our portable path read the same texts the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/ParseNumber.hpp"

namespace {

// One text with the outcome that both parsers must give.
struct NumberCase {
    const char* text;
    size_t consumed;  // characters read
    std::errc error;
    double value;  // when error is std::errc(); NaN compares by kind
};

// Marks rows that expect not-a-number; it can only be tested with isnan, since NaN is unequal even
// to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The longest valid prefix counts, not the whole text: "7.25abc" reads 4 characters and "2e+" only
// 1. A leading plus or space is refused outright.
const NumberCase kCases[] = {
    {"0", 1, std::errc(), 0.0},
    {"12.5", 4, std::errc(), 12.5},
    {"-3", 2, std::errc(), -3.0},
    {".5", 2, std::errc(), 0.5},
    {"5.", 2, std::errc(), 5.0},
    {"1e3", 3, std::errc(), 1000.0},
    {"1E-2x", 4, std::errc(), 0.01},
    {"2e", 1, std::errc(), 2.0},  // a dangling exponent is not read
    {"2e+", 1, std::errc(), 2.0},
    {"7.25abc", 4, std::errc(), 7.25},
    {"INF", 3, std::errc(), kInf},
    {"-infinity", 9, std::errc(), -kInf},
    {"nan", 3, std::errc(), kNaN},
    {"+1", 0, std::errc::invalid_argument, 0.0},
    {" 1", 0, std::errc::invalid_argument, 0.0},
    {"", 0, std::errc::invalid_argument, 0.0},
    {"-", 0, std::errc::invalid_argument, 0.0},
    {".", 0, std::errc::invalid_argument, 0.0},
    {"0x10", 1, std::errc(), 0.0},  // hexadecimal is not the general format
    {"1e400", 5, std::errc::result_out_of_range, 0.0},
    {"1e-400", 6, std::errc::result_out_of_range, 0.0},
};

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Shared by both parsers; path names the one at fault in the trace.
void ExpectCase(const NumberCase& c, std::from_chars_result result, double value, const char* path) {
    SCOPED_TRACE(std::string(path) + " reading \"" + c.text + "\"");
    EXPECT_EQ(result.ec, c.error);
    // With nothing read there is no number to compare, so such a row checks the error alone.
    if (c.error == std::errc::invalid_argument) {
        return;
    }
    // Checked for out-of-range rows too: "1e400" is consumed in full, 5 characters, although it
    // yields no value.
    EXPECT_EQ(static_cast<size_t>(result.ptr - c.text), c.consumed);
    if (c.error != std::errc()) {
        // -42 is what the caller stored before parsing; the row's own value is not used here.
        EXPECT_EQ(value, -42.0) << "the value stays untouched";
    } else if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        EXPECT_EQ(value, c.value);
    }
}

TEST_P(ParseNumberTest, LibraryAndPortablePathAgree) {
    const NumberCase& c = GetParam();
    // Points just past the last character, so the terminating zero is not part of the input.
    const char* end = c.text + std::char_traits<char>::length(c.text);
    double library = -42.0;
    const std::from_chars_result fromLibrary = platform::ParseNumber(c.text, end, library);
    ExpectCase(c, fromLibrary, library, "ParseNumber");
    // A fresh variable, so a result left by the first parser cannot pass for one from the second.
    double portable = -42.0;
    const std::from_chars_result fromPortable = platform::ParseNumberPortable(c.text, end, portable);
    ExpectCase(c, fromPortable, portable, "portable");
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest, ::testing::ValuesIn(kCases));

TEST(ParseNumberFloatTest, FloatRangeIsTheFloatsOwn) {
    // Both names are overloaded, and the casts pick the float versions so that one loop can run
    // them.
    for (auto parse :
         {static_cast<std::from_chars_result (*)(const char*, const char*, float&)>(&platform::ParseNumber),
          static_cast<std::from_chars_result (*)(const char*, const char*, float&)>(
              &platform::ParseNumberPortable)}) {
        float value = -1.0f;
        // The largest float is about 3.4e38, so a parser that checked only the double range would
        // accept this text.
        std::string big = "1e39";  // fits a double, not a float
        EXPECT_EQ(parse(big.data(), big.data() + big.size(), value).ec, std::errc::result_out_of_range);
        // Still the starting value: a failed parse writes nothing.
        EXPECT_EQ(value, -1.0f);
        std::string fine = "3.5e2";
        EXPECT_EQ(parse(fine.data(), fine.data() + fine.size(), value).ec, std::errc());
        EXPECT_EQ(value, 350.0f);
    }
}

}  // namespace
