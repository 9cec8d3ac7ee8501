// Our distributions: within their bounds, even, and the same numbers for a seed on every toolchain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <random>
#include <vector>

#include "platform/core/Random.hpp"

namespace {

TEST(RandomTest, SeededDrawsAreTheSameOnEveryStandardLibrary) {
    // Pinned: the browser build (libc++) and the desktop build (libstdc++) must agree, or a seed would
    // mean another level layout in each.
    platform::Random::Seed(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(platform::Random::Range(0, 100));
    }
    EXPECT_EQ(ints, (std::vector<int>{46, 21, 85, 54, 96, 45, 8, 36}));

    std::mt19937 engine32(7);
    std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
    platform::Shuffle(order.begin(), order.end(), engine32);
    EXPECT_EQ(order, (std::array<int, 8>{0, 3, 2, 6, 5, 1, 7, 4}));
    EXPECT_DOUBLE_EQ(platform::UniformReal(engine32, 0.0, 10.0), 5.607215973721555);
}

struct RangeCase {
    int min;
    int max;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, StaysInsideTheBounds) {
    const RangeCase c = GetParam();
    std::mt19937_64 engine(99);
    for (int i = 0; i < 2000; ++i) {
        int value = platform::UniformInt(engine, c.min, c.max);
        ASSERT_GE(value, c.min);
        ASSERT_LE(value, std::max(c.min, c.max));
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 0}, RangeCase{5, 2}, RangeCase{-3, 3},
                                           RangeCase{INT_MIN, INT_MAX}, RangeCase{INT_MAX - 1, INT_MAX},
                                           RangeCase{INT_MIN, INT_MIN + 2}));

TEST(RandomTest, DrawsAreEvenAcrossAnAwkwardBound) {
    // Seven buckets from a 32-bit engine: a plain modulo of one draw would still be close to even, so
    // the check is on every bucket being within 5% of its share over many draws.
    std::mt19937 engine(2024);
    std::array<int, 7> counts{};
    constexpr int kDraws = 70000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[platform::UniformBelow(engine, 7)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / 7, kDraws / 7 / 20);
    }
}

TEST(RandomTest, ShuffleReachesEveryOrderOfThree) {
    std::mt19937_64 engine(3);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> order{0, 1, 2};
        platform::Shuffle(order.begin(), order.end(), engine);
        ++seen[static_cast<size_t>(order[0] * 2 + (order[1] > order[2] ? 1 : 0))];
    }
    for (int count : seen) {
        EXPECT_NEAR(count, 1000, 120);
    }
}

TEST(RandomTest, FloatRangeCoversBothEnds) {
    platform::Random::Seed(1);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = platform::Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        low = std::min(low, v - 2.0f);
        high = std::max(high, v - 2.0f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

}  // namespace
