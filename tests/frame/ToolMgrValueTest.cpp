// ToolMgr's arithmetic, colours and single random draws.
#include "frame/ToolMgr.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Tests the ToolMgr functions that turn plain values into plain values: interpolation, stepped
// sums, colour conversion and random draws. They all go through the one shared instance this
// returns. Deterministic functions are compared with tables of worked results, and failing input
// is also checked through the captured log. The draws use a seeded shared generator and enough
// repetitions to show both the bounds and that each value inside them turns up.
ToolMgr& Tools() {
    return ToolMgr::Instance();
}

TEST(ToolMgrLerp, ClampsAtTheEndsAndTruncatesTowardZero) {
    const struct {
        int32_t a, b;
        float t;
        int32_t result;
    } cases[] = {
        {10, 20, 0.55f, 15}, {10, 20, -1.0f, 10},
        {10, 20, 0.0f, 10},  {10, 20, 1.0f, 20},
        {10, 20, 7.0f, 20},  {20, 10, 0.55f, 14},
        {-10, 10, 0.5f, 0},  {-10, 10, 0.26f, -4},
        {0, 3, 0.999f, 2},   {INT32_MIN, INT32_MAX, 0.5f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools().Lerp(c.a, c.b, c.t), c.result) << c.a << " -> " << c.b << " at " << c.t;
    }
    // The explicit int64_t arguments select 64-bit interpolation; this end value does not fit in
    // 32 bits.
    EXPECT_EQ(Tools().Lerp(int64_t{0}, int64_t{10'000'000'000}, 0.5f), int64_t{5'000'000'000});
    EXPECT_EQ(Tools().Lerp(int64_t{7}, int64_t{9}, -0.1f), int64_t{7});
    EXPECT_EQ(Tools().Lerp(int64_t{7}, int64_t{9}, 1.5f), int64_t{9});
}

TEST(ToolMgrGetValue, SumsAStepValueThatGrowsEveryGroup) {
    const struct {
        int32_t base, perGroupAdd, groupNum, lv, result;
    } cases[] = {
        {10, 5, 3, 0, 10}, {10, 5, 3, 3, 40}, {10, 5, 3, 4, 55}, {10, 5, 3, 1, 20}, {7, 0, 1, 5, 42},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools().GetValue(c.base, c.perGroupAdd, c.groupNum, c.lv), c.result) << "lv " << c.lv;
    }
    // The chest price: base 5000, step 5000, group 3, by chests opened.
    const int32_t prices[] = {5000,  10000, 15000, 20000,  30000,  40000, 50000,
                              65000, 80000, 95000, 115000, 135000, 155000};
    for (int32_t n = 0; n < 13; ++n) {
        EXPECT_EQ(Tools().GetValue(5000, 5000, 3, n), prices[n]) << "chests opened " << n;
    }
}

TEST(ToolMgrGetValue, AgreesWithTheStepByStepSum) {
    for (int32_t lv = 0; lv < 40; ++lv) {
        int32_t sum = 7;
        for (int32_t step = 0; step < lv; ++step) {
            // Integer division gives the group of the step, so steps 0 to 3 add 7 and steps 4 to 7
            // add 10; lv 5 gives 7 + 28 + 10 = 45.
            sum += 7 + (step / 4) * 3;
        }
        EXPECT_EQ(Tools().GetValue(7, 3, 4, lv), sum) << "lv " << lv;
    }
}

TEST(ToolMgrColour, HexToColorReadsHtmlColours) {
    const struct {
        const char* hex;
        glm::vec4 colour;
    } cases[] = {
        {"#A84A50", {168 / 255.0f, 74 / 255.0f, 80 / 255.0f, 1.0f}},
        {"#a84a50", {168 / 255.0f, 74 / 255.0f, 80 / 255.0f, 1.0f}},
        {"#C2C2C280", {194 / 255.0f, 194 / 255.0f, 194 / 255.0f, 128 / 255.0f}},
        {"#F80", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"#F808", {1.0f, 136 / 255.0f, 0.0f, 136 / 255.0f}},
        {"#000000", {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    platform::LogCapture log;
    for (const auto& c : cases) {
        glm::vec4 colour = Tools().HexToColor(c.hex);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(colour[i], c.colour[i], 1e-6f) << c.hex << " channel " << i;
        }
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ToolMgrColour, HexToColorFailsToAllZeroWithTheMessage) {
    for (const char* bad : {"A84A50", "#12345", "#GG0000", "", "#", "#A84A50 ", "#1234567", "red"}) {
        platform::LogCapture log;
        // Alpha is 0 too, which tells a failure from "#000000", whose alpha is 1. The leading # is
        // required, and 5 or 7 digits or a trailing space are refused.
        EXPECT_EQ(Tools().HexToColor(bad), glm::vec4(0.0f)) << bad;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"))
            << bad;
    }
}

TEST(ToolMgrColour, ColorToHexWritesSixUpperCaseDigits) {
    EXPECT_EQ(Tools().ColorToHex(Tools().HexToColor("#A84A50")), "A84A50");
    // Alpha is dropped, so converting there and back loses any transparency. 0.5 * 255 = 127.5
    // becomes 128, which is 80 in hex.
    EXPECT_EQ(Tools().ColorToHex({1.0f, 0.0f, 0.5f, 0.2f}), "FF0080") << "127.5 goes to even";
    EXPECT_EQ(Tools().ColorToHex({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000") << "clamped";
}

TEST(ToolMgrDraws, RangesStayInsideTheirBounds) {
    platform::Random::Seed(11);
    std::set<int> withMax;
    std::set<int> halfOpen;
    for (int i = 0; i < 400; ++i) {
        withMax.insert(Tools().RangeWithMax(1, 3));
        halfOpen.insert(Tools().Range(1, 3));
    }
    // Comparing whole sets proves two things at once: no draw left the range, and each value in it
    // was reached.
    EXPECT_EQ(withMax, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(halfOpen, (std::set<int>{1, 2}));
    EXPECT_EQ(Tools().Range(5, 5), 5);
    EXPECT_EQ(Tools().RangeWithMax(5, 5), 5);
    // The upper bound is included, so adding 1 to it in 32 bits would overflow here. The type
    // itself rules out results above INT32_MAX.
    int top = Tools().RangeWithMax(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 1);
}

TEST(ToolMgrDraws, RangeTrueOrFalseGivesBoth) {
    platform::Random::Seed(12);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) {
        trues += Tools().RangeTrueOrFalse() ? 1 : 0;
    }
    // 1000 fair draws average 500 with a standard deviation of about 16, so these limits only
    // catch a real bias.
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);
}

TEST(ToolMgrDraws, RandomRangePicksFromTheListAndLogsAnEmptyOne) {
    platform::Random::Seed(13);
    const std::vector<int> list = {4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(Tools().RandomRange(list));
    }
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
    platform::LogCapture log;
    // An empty list has nothing to index; the call logs and returns 0, which a caller cannot tell
    // from a drawn 0.
    EXPECT_EQ(Tools().RandomRange({}), 0);
    EXPECT_TRUE(log.Contains("getrandom list is null"));
}

}  // namespace
