// Our distributions: within their bounds, even, and the same numbers for a seed on every toolchain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <random>
#include <utility>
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

TEST(RandomTest, OurMersenneTwisterIsTheStandardOne) {
    // The standard fixes every output of mt19937_64; ours must give the same words, one at a time and in
    // blocks, across refills of its state.
    EXPECT_EQ(platform::Mt19937_64::default_seed, std::mt19937_64::default_seed);
    for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, uint64_t{7}, ~uint64_t{0}}) {
        std::mt19937_64 standard(seed);
        platform::Mt19937_64 ours(seed);
        std::vector<uint64_t> block(700);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 333; ++i) {
                ASSERT_EQ(ours(), standard()) << "seed " << seed << " round " << round << " draw " << i;
            }
            ours.Generate(block.data(), block.size());
            for (size_t i = 0; i < block.size(); ++i) {
                ASSERT_EQ(block[i], standard()) << "seed " << seed << " round " << round << " block " << i;
            }
        }
        ours.seed(seed);
        standard.seed(seed);
        EXPECT_EQ(ours(), standard()) << "reseeding starts over";
    }
    platform::Mt19937_64 engine;
    engine.Generate(nullptr, 0);
    std::vector<uint64_t> skipped(9999);
    engine.Generate(skipped.data(), skipped.size());
    EXPECT_EQ(engine(), 9981545732273789042ull) << "the 10000th word of the default seed";
}

// Replays given words, then counts on from the last one; min 0, max 2^64 - 1.
class ScriptedEngine {
public:
    using result_type = uint64_t;
    explicit ScriptedEngine(std::vector<uint64_t> words) : m_words(std::move(words)) {}
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return ~uint64_t{0}; }
    uint64_t operator()() { return m_next < m_words.size() ? m_words[m_next++] : m_words.back() + m_next++; }
    size_t Drawn() const { return m_next; }

private:
    std::vector<uint64_t> m_words;
    size_t m_next = 0;
};

TEST(RandomTest, AFixedBoundDrawsWhatSingleDrawsWould) {
    const uint64_t top = ~uint64_t{0};
    const uint64_t bounds[] = {0,
                               1,
                               2,
                               3,
                               7,
                               17,
                               64,
                               1000,
                               (uint64_t{1} << 32) + 1,
                               uint64_t{1} << 53,
                               top / 3,
                               (uint64_t{1} << 63) + 1,
                               top - 1,
                               top};
    for (uint64_t bound : bounds) {
        // Words at the edges of the remainder's correction and of the rejection threshold.
        const uint64_t surplus = bound > 1 ? (0 - bound) % bound : 0;
        std::vector<uint64_t> words = {
            top,       top - 1, 0,           1,           bound,         bound - 1, bound + 1,  2 * bound - 1,
            2 * bound, surplus, surplus - 1, surplus + 1, top - surplus, top / 2,   top / 2 + 1};
        std::mt19937_64 mixer(bound);
        for (int i = 0; i < 200; ++i) {
            words.push_back(mixer());
        }
        const platform::UniformBelowBound below(bound);
        ScriptedEngine single(words);
        ScriptedEngine fixed(words);
        for (size_t i = 0; i < words.size(); ++i) {
            ASSERT_EQ(below(fixed), platform::UniformBelow(single, bound))
                << "bound " << bound << " draw " << i;
            ASSERT_EQ(fixed.Drawn(), single.Drawn()) << "bound " << bound << " draw " << i;
        }
    }
}

TEST(RandomTest, AFixedBoundFillsWhatSingleDrawsWould) {
    for (uint64_t bound : {uint64_t{0}, uint64_t{1}, uint64_t{6}, uint64_t{17}, (uint64_t{1} << 63) + 5}) {
        // Near 2^63 a third of the words are thrown away: the block fill must take their places from the
        // stream in order and leave the engine where single draws would.
        for (size_t count : {size_t{0}, size_t{1}, size_t{127}, size_t{128}, size_t{129}, size_t{1000}}) {
            platform::Mt19937_64 blocks(count + bound);
            platform::Mt19937_64 singles(count + bound);
            const platform::UniformBelowBound below(bound);
            std::vector<uint64_t> filled(count);
            below.Fill(blocks, filled.data(), count);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(filled[i], platform::UniformBelow(singles, bound))
                    << "bound " << bound << " at " << i;
            }
            EXPECT_EQ(blocks(), singles()) << "bound " << bound << ", " << count << " draws";
        }
    }
}

TEST(RandomTest, FillRangeDrawsWhatRangeWould) {
    for (const RangeCase c : {RangeCase{1, 17}, RangeCase{-5, 5}, RangeCase{3, 3}, RangeCase{4, 2},
                              RangeCase{INT_MIN, INT_MAX}}) {
        platform::Random::Seed(11);
        std::vector<int> filled(700);
        platform::Random::FillRange(c.min, c.max, filled.data(), filled.size());
        const int after = platform::Random::Range(0, 1000);
        platform::Random::Seed(11);
        for (size_t i = 0; i < filled.size(); ++i) {
            ASSERT_EQ(filled[i], platform::Random::Range(c.min, c.max))
                << c.min << ".." << c.max << " at " << i;
        }
        EXPECT_EQ(platform::Random::Range(0, 1000), after);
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
