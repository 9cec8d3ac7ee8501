// The player-paced bot's reaction times: within their bounds, about a second on average, longer after
// the board changed by itself, and the same for the same seed.
#include "autoplay/PersonPace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Drawn {
    double shortest = 1e9;
    double longest = 0.0;
    double mean = 0.0;
};

Drawn DrawMany(autoplay::PersonPace& pace, bool boardChanged, int count) {
    Drawn drawn;
    for (int i = 0; i < count; ++i) {
        const double seconds = pace.Reaction(boardChanged);
        drawn.shortest = std::min(drawn.shortest, seconds);
        drawn.longest = std::max(drawn.longest, seconds);
        drawn.mean += seconds / count;
    }
    return drawn;
}

}  // namespace

TEST(PersonPace, ReactionsKeepTheirBoundsAndMeanAndGrowAfterAChange) {
    const autoplay::PersonParams params;
    for (const bool changed : {false, true}) {
        autoplay::PersonPace pace(7);
        const double extra = changed ? params.afterChange : 0.0;
        const Drawn drawn = DrawMany(pace, changed, 20000);
        EXPECT_GE(drawn.shortest, params.reactionMin + extra) << changed;
        EXPECT_LE(drawn.longest, params.reactionMax + extra) << changed;
        // Spread for real, not a fixed wait.
        EXPECT_LT(drawn.shortest, params.reactionMean * 0.7 + extra) << changed;
        EXPECT_GT(drawn.longest, params.reactionMean * 1.6 + extra) << changed;
        EXPECT_NEAR(drawn.mean, params.reactionMean + extra, 0.03) << changed;
    }
}

TEST(PersonPace, TheSameSeedDrawsTheSameTimesAndAnotherSeedOthers) {
    autoplay::PersonPace first(3);
    autoplay::PersonPace again(3);
    autoplay::PersonPace other(4);
    std::vector<double> a, b, c;
    for (int i = 0; i < 50; ++i) {
        a.push_back(first.Reaction(i % 3 == 0));
        b.push_back(again.Reaction(i % 3 == 0));
        c.push_back(other.Reaction(i % 3 == 0));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
