// Ease curves at their ends and midpoints, and the default ease a plain tween uses.
#include "platform/tween/Ease.hpp"

#include "platform/core/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

using platform::Ease;
using platform::EaseValue;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5, worked out by hand from the curve's formula
};

class TweenEaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseTable, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase c = GetParam();
    // The comparisons allow a small error because some curves go through sines and powers, which
    // need not hit 0 or 1 exactly in float.
    EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    // Outside [0, 1] the input is clamped.
    EXPECT_NEAR(EaseValue(c.ease, -2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 3.0f), 1.0f, 1e-6f);
}

// In and Out curves mirror each other, so their midpoints add up to 1: 0.25 and 0.75 for the
// quads, -0.0876975 and 1.0876975 for the backs. By the same symmetry the InOut curves pass
// through 0.5. InSine is 1 - cos(45°) = 0.2928932.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::OutElastic, 1.015625f}));

// The table's midpoint cannot show an InOutBack overshoot, since that curve is at 0.5 there. These
// samples sit near the ends, where it leaves the 0 to 1 range.
TEST(TweenEase, BackAndElasticOvershootWhereExpected) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f), 1.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(TweenEase, TweenWithoutAnEaseUsesOutQuad) {
    static_assert(platform::kDefaultEase == Ease::OutQuad);
    // Tweens and time are shared by the process and this test has no fixture, so it clears both
    // itself, before and after.
    platform::Time::Reset();
    platform::KillAllTweens();
    float value = 0.0f;
    platform::TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 8.0f, 1.0f);
    platform::Time::BeginFrame(0.5f);
    platform::StepAllTweens();
    // Half of the one second has passed, where OutQuad gives 0.75, so 8 * 0.75 = 6. A linear ease
    // would give 4 and InQuad 2.
    EXPECT_FLOAT_EQ(value, 6.0f);
    // The tween's lambdas refer to the local value, so no tween may be left when the test returns.
    platform::KillAllTweens();
    platform::Time::Reset();
}

}  // namespace
