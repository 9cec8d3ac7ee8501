// TweenCtr: keyed replacement, self-removal at the end of a step, and stopping everything.
#include "frame/TweenCtr.hpp"

#include "FrameFixture.hpp"

#include <set>
#include <string>

namespace {

using platform::Tween;

class TweenCtrTest : public FrameFixture {
protected:
    // A linear tween of `value` from where it stands to `end`.
    Tween Move(float& value, float end, float seconds) {
        // Both lambdas hold a reference to the float, so it must live as long as the tween still
        // steps; the tests pass the fixture's own a and b.
        return platform::TweenTo<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                                        seconds)
            .SetEase(platform::Ease::Linear);
    }

    TweenCtr registry;
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(TweenCtrTest, AddingTwiceUnderOneKeyLeavesOnlyTheSecondRunning) {
    Tween first = Move(a, 10.0f, 1.0f);
    Tween second = Move(b, 10.0f, 1.0f);
    registry.AddTween("truck", first);
    registry.AddTween("truck", second);
    EXPECT_FALSE(first.IsActive()) << "killed without completing";
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_TRUE(registry.Find("truck") == second);
    // A frame is a quarter second, so two frames take the one-second tween halfway: 10 * 0.5 = 5.
    Frames(2);
    EXPECT_EQ(a, 0.0f) << "the first never moved, and was not jumped to its end";
    EXPECT_FLOAT_EQ(b, 5.0f);
}

TEST_F(TweenCtrTest, ATweenLeavesTheRegistryWhenItEnds) {
    Tween tween = Move(a, 1.0f, 0.5f);
    registry.AddTween("fly", tween);
    // The half-second tween is at its middle after this frame and ends on the next one.
    Frames(1);
    EXPECT_TRUE(registry.Contains("fly"));
    Frames(1);
    EXPECT_FALSE(registry.Contains("fly"));
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(TweenCtrTest, ALoopingTweenLeavesAtItsFirstCompletedLoopAndKeepsRunning) {
    Tween tween = Move(a, 1.0f, 0.5f);
    // Three loops last 1.5 s. After two frames only the first has finished, so the entry goes when
    // a loop completes and not when the whole tween ends.
    tween.SetLoops(3);
    registry.AddTween("pulse", tween);
    Frames(2);
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_TRUE(tween.IsActive());
    registry.AllStop();
    EXPECT_TRUE(tween.IsActive()) << "no longer registered, so not stopped";
}

TEST_F(TweenCtrTest, AKeylessTweenGetsAFreshSixDigitKey) {
    std::set<std::string> keys;
    for (int i = 0; i < 50; ++i) {
        // Ten seconds is long enough that none ends during the test; the count of 50 would
        // otherwise fall.
        std::string key = registry.AddTween(Move(a, 1.0f, 10.0f));
        ASSERT_EQ(key.size(), 6u);
        int number = std::stoi(key);
        EXPECT_GE(number, 100000);
        // The upper bound is exclusive: the largest key allowed is 999998.
        EXPECT_LT(number, 999999);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 50u);
    EXPECT_EQ(registry.Count(), 50u);
}

TEST_F(TweenCtrTest, RemoveForgetsWithoutStopping) {
    Tween byTween = Move(a, 1.0f, 1.0f);
    Tween byKey = Move(b, 1.0f, 1.0f);
    registry.AddTween("x", byTween);
    registry.AddTween("y", byKey);
    registry.Remove(byTween);
    // The string_view selects removal by key rather than by tween. A key that was never added is
    // ignored.
    registry.Remove(std::string_view("y"));
    registry.Remove(std::string_view("never"));
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_TRUE(byTween.IsActive());
    EXPECT_TRUE(byKey.IsActive());
}

TEST_F(TweenCtrTest, AllStopKillsEveryTweenWhereItStands) {
    Tween one = Move(a, 1.0f, 1.0f);
    Tween two = Move(b, 1.0f, 1.0f);
    registry.AddTween("one", one);
    registry.AddTween(two);
    Frames(1);
    registry.AllStop();
    EXPECT_FALSE(one.IsActive());
    EXPECT_FALSE(two.IsActive());
    EXPECT_EQ(registry.Count(), 0u);
    // One more second would bring a tween that still ran to 1.0; both stay at the 0.25 they had
    // reached when stopped.
    Frames(4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenCtrTest, ARegistryDestroyedBeforeItsTweensEndIsNotTouchedByThem) {
    {
        TweenCtr shortLived;
        // The tween outlives its registry and ends on the second of the three frames below, when
        // whatever it does at its end must no longer reach the destroyed object.
        shortLived.AddTween("k", Move(a, 1.0f, 0.5f));
    }
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

}  // namespace
