// Number and time texts: the fixed-point formats, ACNum, ACNumToRound, GetUnit and GetTimeDesc, in any
// locale.
#include "frame/NumberFormat.hpp"
#include "frame/ToolMgr.hpp"

#include "LocaleGuard.hpp"
#include "tables/D2TableMgr.hpp"
#include "tables/RefUnits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Pins down the texts ToolMgr makes from numbers and times. One table of value, pattern and text
// is run through NumberFormat::Format in the default locale and twice more under a German
// LocaleGuard, so a decimal comma leaking in would show up. ACNum, ACNumToRound and GetUnit also
// depend on the static RefUnits::cacheMap, which their fixture fills before a test and empties
// after it. GetTimeDesc needs no table.
struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

// A "0" before the point demands a digit and "#" does not, so 7 with "00" gives 07. Rounding may
// carry into a new digit, as 999.95 to 1000.0, and NaN and the infinities ignore the pattern.
const FormatCase kFormatCases[] = {
    {123.45, "#0.0", "123.5"},  // rounds half away from zero on the decimal digits
    {1.005, "#0.00", "1.01"},   // the binary double lies just below 1.005; its 15 digits do not
    {2.675, "#0.00", "2.68"},
    {0.125, "#0.00", "0.13"},
    {2.5, "0", "3"},  // not to even
    {3.5, "0", "4"},
    {-2.5, "0", "-3"},
    {-1.25, "#0.0", "-1.3"},
    {0.5, "#0", "1"},
    {0.49, "#0", "0"},
    {-0.04, "#0.0", "0.0"},  // rounds to zero: no sign
    {0.05, "#0.0", "0.1"},
    {0.004, "#0.00", "0.00"},
    {0.0996, "#0.00", "0.10"},
    {0.0123, "#0.000", "0.012"},
    {999.95, "#0.0", "1000.0"},
    {9.995, "#0.00", "10.00"},
    {12.0, "#0.0", "12.0"},
    {0.0, "#0.00", "0.00"},
    {-0.0, "#0", "0"},
    {5e-324, "#0.00", "0.00"},
    {1e21, "#0", "1000000000000000000000"},
    {123456789012345678.0, "#0", "123456789012346000"},  // 15 significant digits
    {1234567.891, "#0.00", "1234567.89"},
    {0.123, "00.0", "00.1"},
    {7.0, "00", "07"},
    {std::numeric_limits<double>::quiet_NaN(), "#0", "NaN"},
    {std::numeric_limits<double>::infinity(), "#0.0", "Infinity"},
    {-std::numeric_limits<double>::infinity(), "#0", "-Infinity"},
};

void ExpectFormats() {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
    }
}

TEST(NumberFormatTest, FixedPatternsRoundOnFifteenDigitsHalfAwayFromZero) {
    ExpectFormats();
}

TEST(NumberFormatTest, TheCppGlobalLocaleChangesNothing) {
    // The guard must be a named local: a temporary would be gone before ExpectFormats runs.
    LocaleGuard german;
    ExpectFormats();
}

TEST(NumberFormatTest, TheCLocaleChangesNothing) {
    LocaleGuard german;
    // Without the German C locale the checks would pass while proving nothing, so the test is
    // reported as skipped; GTEST_SKIP returns from it at once.
    if (!german.CLocaleActive()) {
        GTEST_SKIP()
            << "the locale de_DE.UTF-8 is not installed, so the C locale cannot be switched to a ',' "
               "decimal point here (the C++ global locale case still runs)";
    }
    ExpectFormats();
}

// The units table as a test writes it: row n is the suffix of n + 1 steps of thousands.
class UnitsFixture : public ::testing::Test {
protected:
    // The map is static and outlives the test, so it is cleared first. The row count is asserted
    // because GetUnit uses it as its limit; if that fails, the test body does not run.
    void SetUp() override {
        RefUnits::cacheMap.Clear();
        D2Table table =
            D2TableMgr::LoadTableByText("units", "units\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n3\tT\n", 2, 3);
        D2TableMgr::LoadByTable(RefUnits::cacheMap, table);
        ASSERT_EQ(RefUnits::cacheMap.Size(), 4u);
    }
    void TearDown() override { RefUnits::cacheMap.Clear(); }

    ToolMgr& tools = ToolMgr::Instance();
};

TEST_F(UnitsFixture, GetUnitReadsTheRowBeforeAndStopsShortOfTheTableSize) {
    // Units n reads the row with ID n - 1, and n has to lie between 1 and the row count less one.
    // With four rows, 1 to 3 give a suffix.
    EXPECT_EQ(tools.GetUnit(-1), "");
    EXPECT_EQ(tools.GetUnit(0), "");
    EXPECT_EQ(tools.GetUnit(1), "K");
    EXPECT_EQ(tools.GetUnit(2), "M");
    EXPECT_EQ(tools.GetUnit(3), "B");
    EXPECT_EQ(tools.GetUnit(4), "") << "Units equal to the row count is empty";
    EXPECT_EQ(tools.GetUnit(400), "");
}

// unitCount sets the limit 10^unitCount. A number at or above it is divided by 1000 until it falls
// below, and the number of divisions picks the suffix. getFloat matters only for numbers that
// needed no division.
struct ACNumCase {
    double num;
    bool getFloat;
    int unitCount;
    const char* text;
};

TEST_F(UnitsFixture, ACNumAbbreviatesWithUnits) {
    // 123456 with unitCount 3 is divided once to 123.456, and from 100 upwards one decimal is
    // kept: 123.5K. 1234 becomes 1.234 and keeps two: 1.23K. Trailing zeros are stripped, so 1500
    // gives 1.5K. With unitCount 2 the limit is 100, so 555 is already divided and gives 0.56K.
    const ACNumCase cases[] = {
        {999, false, 3, "999"},
        {999.4, false, 3, "999"},
        {999.4, true, 3, "999.4"},
        {999.6, false, 3, "1000"},  // below the limit: formatted as is, even when it rounds up to it
        {0, false, 3, "0"},
        {-5000, false, 3, "-5000"},
        {12.345, true, 3, "12.3"},
        {1000, false, 3, "1K"},
        {1234, false, 3, "1.23K"},
        {1005, false, 3, "1.01K"},
        {1500, true, 3, "1.5K"},
        {12000, false, 3, "12K"},
        {123456, false, 3, "123.5K"},
        {100000, false, 3, "100K"},
        {100950, false, 3, "101K"},  // "#0.0" gives 101.0, then ".0" is stripped
        {999999, false, 3, "1000K"},
        {2500000, false, 3, "2.5M"},
        {1e9, false, 3, "1B"},
        {1e12, false, 3, "1"},  // four steps: the row count, so no suffix
        {1.5e15, false, 3, "1.5"},
        {123, false, 1, "0.12K"},
        {15, false, 1, "0.02K"},  // 0.015 rounds up on its decimal digits
        {555, false, 2, "0.56K"},
        {5, false, 0, "0.01K"},
    };
    for (const ACNumCase& c : cases) {
        EXPECT_EQ(tools.ACNum(c.num, c.getFloat, c.unitCount), c.text)
            << c.num << (c.getFloat ? " float" : "") << " unitCount " << c.unitCount;
    }
}

TEST_F(UnitsFixture, ACNumOfInfinityEnds) {
    // Infinity divided by 1000 is still infinity, so a loop that only waits for the value to drop
    // below the limit would never end.
    EXPECT_EQ(tools.ACNum(std::numeric_limits<double>::infinity(), false, 3), "Infinity");
    EXPECT_EQ(tools.ACNumToRound(std::numeric_limits<double>::infinity(), 3), "Infinity");
}

TEST_F(UnitsFixture, ACNumToRoundRoundsToAWholeNumber) {
    const struct {
        double num;
        int unitCount;
        const char* text;
    } cases[] = {
        {999, 3, "999"},    {999.5, 3, "1000"}, {1500, 3, "2K"},   {2500, 3, "3K"},  {1234567, 3, "1M"},
        {1499999, 3, "1M"}, {0.4, 3, "0"},      {12345, 2, "12K"}, {2.5e12, 3, "3"}, {999999, 3, "1000K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools.ACNumToRound(c.num, c.unitCount), c.text) << c.num << " unitCount " << c.unitCount;
    }
}

TEST_F(UnitsFixture, ACNumIgnoresTheLocale) {
    LocaleGuard german;
    EXPECT_EQ(tools.ACNum(123456, false, 3), "123.5K");
    EXPECT_EQ(tools.ACNum(1234, false, 3), "1.23K");
    EXPECT_EQ(tools.ACNum(999.4, true, 3), "999.4");
    // unitCount 6 puts the limit at a million, so 1234567 is divided once and leaves four digits
    // before the point, where a separator could appear.
    EXPECT_EQ(tools.ACNum(1234567, false, 6), "1234.6K") << "no group separator";
}

TEST(GetTimeDescTest, MinutesAndSecondsOfTruncatedWholeSeconds) {
    const struct {
        float seconds;
        bool containZero;
        const char* text;
    } cases[] = {
        {0.0f, false, "--:--"},     {0.0f, true, "00:00"},   {0.5f, false, "00:00"},
        {9.99f, false, "00:09"},    {75.9f, true, "01:15"},  {599.0f, true, "09:59"},
        {599.9f, true, "09:59"},    {600.0f, true, "10:00"}, {3600.0f, true, "60:00"},
        {6000.0f, false, "100:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text)
            << c.seconds << (c.containZero ? " containZero" : "");
    }
}

}  // namespace
