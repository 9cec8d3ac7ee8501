// The random-list helpers of level generation, the chest and the leaderboard: their shapes and
// reproducibility.
#include "frame/ToolMgr.hpp"

#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

// Checks the list helpers by the properties that every result must have, since the values
// themselves are random. Most cases draw many lists and compare sorted contents, sums, bounds or
// the set of results seen; the fixture seeds the generator first so that a run can be repeated.
// The fruit count and list copy cases draw nothing and need no seed. All of them go through the
// one shared ToolMgr.
ToolMgr& Tools() {
    return ToolMgr::Instance();
}

class ToolMgrRandomTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::Seed(20240601); }
};

TEST_F(ToolMgrRandomTest, GetRandomIntListOfThreeEndsWithZero) {
    std::set<std::vector<int>> seen;
    // Collects the distinct results. With 0 fixed at the end only 1 and 2 can change places, so
    // there are just two possible lists, and 200 draws are enough to see both.
    for (int i = 0; i < 200; ++i) {
        seen.insert(Tools().GetRandomIntList(3, 0));
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 0}, {2, 1, 0}}));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Tools().GetRandomIntList(2, 0), (std::vector<int>{1, 0}));
    }
}

TEST_F(ToolMgrRandomTest, GetRandomIntListIsTheRangeWithItsMinimumLast) {
    // The upper bound is left out and the lower one is included, so {3, -4} gives seven entries,
    // -4 to 2, with -4 last.
    const struct { int maxNotIn, minIn; } cases[] = {{1, 0}, {5, 1}, {10, 0}, {31, 1}, {3, -4}};
    for (const auto& c : cases) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> list = Tools().GetRandomIntList(c.maxNotIn, c.minIn);
            ASSERT_EQ(list.size(), static_cast<size_t>(c.maxNotIn - c.minIn));
            EXPECT_EQ(list.back(), c.minIn);
            // Sorting removes the random order, so comparing with the plain range shows that no
            // value is missing, repeated or out of bounds.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> range(sorted.size());
            std::iota(range.begin(), range.end(), c.minIn);
            EXPECT_EQ(sorted, range);
        }
    }
    std::set<int> firsts;
    for (int round = 0; round < 100; ++round) {
        firsts.insert(Tools().GetRandomIntList(6, 0).front());
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3, 4, 5})) << "every other value can come first";
}

TEST_F(ToolMgrRandomTest, GetRandomIntListIsEmptyForARangeShorterThanOne) {
    // Equal bounds, a lower bound above the upper one and a negative upper bound all give an empty
    // list rather than an error.
    EXPECT_TRUE(Tools().GetRandomIntList(0, 0).empty());
    EXPECT_TRUE(Tools().GetRandomIntList(2, 5).empty());
    EXPECT_TRUE(Tools().GetRandomIntList(-1, 0).empty());
}

TEST_F(ToolMgrRandomTest, RandomIntListShufflesAPermutationInPlace) {
    std::vector<int> original(30);
    std::iota(original.begin(), original.end(), 0);
    // Two equal entries make sure that the shuffle keeps duplicates. Comparing sorted vectors
    // notices a lost -1, which comparing sets would not.
    original.push_back(-1);
    original.push_back(-1);
    int changed = 0;
    for (int round = 0; round < 10; ++round) {
        std::vector<int> list = original;
        Tools().RandomIntList(list);
        changed += list != original ? 1 : 0;
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected = original;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }
    // Ten out of ten can be demanded because the seed is fixed and a list of 32 entries hardly
    // ever shuffles back into its own order.
    EXPECT_EQ(changed, 10);
    std::vector<int> empty;
    Tools().RandomIntList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {7};
    Tools().RandomIntList(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(ToolMgrRandomTest, ASeededRunShufflesTheSameWayEveryTime) {
    // Seeds again on each run, so only the seed decides the three shuffles, not the draws made
    // before.
    auto run = [](uint64_t seed) {
        platform::Random::Seed(seed);
        std::vector<std::vector<int>> shuffles;
        for (int round = 0; round < 3; ++round) {
            std::vector<int> list(20);
            std::iota(list.begin(), list.end(), 0);
            Tools().RandomIntList(list);
            shuffles.push_back(list);
        }
        return shuffles;
    };
    std::vector<std::vector<int>> first = run(77);
    EXPECT_EQ(run(77), first);
    EXPECT_NE(run(78), first);
    EXPECT_NE(first[0], first[1]) << "each call has a fresh generator with a fresh seed";
}

TEST(ToolMgrLists, CheckFruitsWantsEveryTypeInFours) {
    // Negative entries are ignored, so {-5, -1} passes like an empty list. Each other type must
    // come in a multiple of four: eight 0s pass, but six 4s fail because 6 leaves 2 over.
    const struct {
        std::vector<int> list;
        bool ok;
    } cases[] = {
        {{}, true},
        {{1, 1, 1, 1}, true},
        {{1, 1, 1}, false},
        {{-1, -1, 2, 2, 2, 2}, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 3, -1, 3, 3, 3}, true},
        {{1, 1, 1, 1, 2}, false},
        {{-5, -1}, true},
        {{4, 4, 4, 4, 4, 4}, false},
        // Four of a type spread over neighbouring entries, and a stray one among them or at the end.
        {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 63, 63, 63, 63}, true},
        {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 63, 63, 63, 5}, false},
        {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, -1, 9}, false},
        // Types from 64 on, far apart, and types that differ by 64 (must not be counted as one).
        {{64, 1000, 64, 1000, -1, 64, 1000, 64, 1000}, true},
        {{64, 64, 64, 100}, false},
        {{0, 0, 64, 64}, false},
        {{0, 0, 0, 0, 64, 64, 64, 64, 128, 128, 128, 128}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools().CheckFruits(c.list), c.ok) << ::testing::PrintToString(c.list);
    }
}

TEST(ToolMgrLists, CheckFruitsCountsBothListsTogether) {
    // The board and the truck queue: only their sum has to come in fours.
    EXPECT_TRUE(Tools().CheckFruits({1, 1, 1, -1, 2}, {1, 2, 2, 2}));
    // Neither list passes alone, but 2 + 2 makes four of type 70.
    EXPECT_TRUE(Tools().CheckFruits({70, 70}, {70, 70}));
    // The first list is complete by itself; the single 2 in the second makes the whole fail.
    EXPECT_FALSE(Tools().CheckFruits({1, 1, 1, 1}, {2}));
    EXPECT_FALSE(Tools().CheckFruits({70, 70, 70}, {}));
}

TEST(ToolMgrLists, CopyListIsANewListWithTheSameEntries) {
    std::vector<int> original = {3, -1, 3};
    std::vector<int> copy = Tools().CopyList(original);
    EXPECT_EQ(copy, original);
    // Writing to the copy must leave the original alone, which shows that they share no storage.
    copy[0] = 9;
    EXPECT_EQ(original[0], 3);
}

TEST_F(ToolMgrRandomTest, GetRandomFloatListRisesToExactlyOne) {
    for (int num : {1, 2, 3, 10}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<float> list = Tools().GetRandomFloatList(num);
            ASSERT_EQ(list.size(), static_cast<size_t>(num));
            // Compared exactly, without a tolerance: the last entry must be 1 itself, not a sum
            // that rounding leaves just below it.
            EXPECT_EQ(list.back(), 1.0f);
            // Each step adds a draw in [0.3, 1], so it is at least 0.3 of the largest possible step.
            float previous = 0.0f;
            for (float entry : list) {
                EXPECT_GT(entry, previous);
                // Multiplying by num undoes the division by the count. With num 10 the smallest
                // step is 0.3 / 10 = 0.03, and 0.03 * 10 gives 0.3 again; the 1e-5 allows for
                // float rounding.
                EXPECT_GE((entry - previous) * static_cast<float>(num), 0.3f - 1e-5f);
                previous = entry;
            }
        }
    }
    EXPECT_TRUE(Tools().GetRandomFloatList(0).empty());
}

TEST_F(ToolMgrRandomTest, RandomDivideNumSplitsIntoNonNegativeParts) {
    const struct {
        // Several cases have less to share out than there are groups, such as 3 among 8, so some
        // parts must be 0 while the list keeps its full length.
        int all, groups;
    } cases[] = {{7, 3}, {2, 3}, {3, 3}, {12, 3}, {1, 3}, {0, 3}, {3, 8}, {5, 1}, {100, 4}};
    for (const auto& c : cases) {
        for (int round = 0; round < 200; ++round) {
            std::vector<int> parts = Tools().RandomDivideNum(c.all, c.groups);
            ASSERT_EQ(parts.size(), static_cast<size_t>(c.groups));
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), c.all) << c.all << " in " << c.groups;
            for (int part : parts) {
                EXPECT_GE(part, 0) << c.all << " in " << c.groups;
            }
        }
    }
}

TEST_F(ToolMgrRandomTest, TheFirstChestGivesOneEachOfTwoProps) {
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 200; ++round) {
        seen.insert(Tools().RandomDivideNum(2, 3));
    }
    // Two units over three places never land together: {2, 0, 0} is not among the results, and
    // each place is the empty one at some point.
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}));
}

}  // namespace
