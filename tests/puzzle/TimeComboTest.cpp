// The level clock (seconds, freezes, added time) and the combo tracker (windows and pay rates).
#include "puzzle/ComboCTR.hpp"
#include "puzzle/TimeCTR.hpp"

#include "frame/Send.hpp"
#include "platform/core/Time.hpp"
#include "puzzle/GameMgr.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock plus a recorder of TimeFreezeChange on the bus.
class TimeCTRTest : public ::testing::Test {
protected:
    void SetUp() override {
        Send::RegisterMsg(SendType::TimeFreezeChange, BroadcastCallBack(this, &TimeCTRTest::OnFreeze));
    }
    // The bus and GameMgr outlive the fixture: a callback left registered would point at a
    // destroyed object, and a changed gate would leak into later tests.
    void TearDown() override {
        Send::UnregisterMsg(SendType::TimeFreezeChange, BroadcastCallBack(this, &TimeCTRTest::OnFreeze));
        GameMgr::Instance().AddTimePropCanEffect = 0;
    }
    void OnFreeze(BroadcastPayload& objs) {
        // A fatal assertion returns from this function, so a message without its one entry never
        // reaches the access below.
        ASSERT_EQ(objs.size(), 1u);
        freezes.push_back(std::any_cast<bool>(objs.at(0)));
    }
    // Each Update(true) stands for one second mark; no real time passes.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Update(true);
        }
    }

    TimeCTR clock;
    std::vector<bool> freezes;
};

TEST_F(TimeCTRTest, AddedTimeRaisesMaxTimeOnlyWhenItPassesIt) {
    clock.StartTimeCount(180);
    clock.AddTime(60);
    EXPECT_EQ(clock.Timer(), 240);
    EXPECT_EQ(clock.MaxTime, 240);
    EXPECT_FLOAT_EQ(clock.GetProcess(), 1.0f);

    // 240 - 100 leaves 140, and 60 more gives 200. That stays below the maximum of 240, so MaxTime
    // does not move.
    Seconds(100);
    clock.AddTime(60);
    EXPECT_EQ(clock.Timer(), 200);
    EXPECT_EQ(clock.MaxTime, 240);
    EXPECT_TRUE(clock.Signal.NeedOneChange());
}

TEST_F(TimeCTRTest, OnlyTheSecondMarkTicksAndTheSignalClearsAfterTheRefresh) {
    clock.StartTimeCount(50);
    ASSERT_TRUE(clock.Signal.NeedOneChange());
    // A false argument is a frame without a second mark: it neither lowers the timer nor clears
    // the pending refresh signal.
    clock.Update(false);
    clock.Update(false);
    EXPECT_EQ(clock.Timer(), 50);
    EXPECT_TRUE(clock.Signal.NeedOneChange()) << "nobody has refreshed yet";

    clock.Signal.DoRefreshCall();
    // The tick from 50 to 49 does not leave the signal raised again once the refresh call has been
    // made.
    clock.Update(true);
    EXPECT_EQ(clock.Timer(), 49);
    EXPECT_FALSE(clock.Signal.NeedOneChange());
}

TEST_F(TimeCTRTest, FreezeHoldsTheClockForExactlyItsSeconds) {
    clock.StartTimeCount(100);
    clock.FreezeTime(10);
    EXPECT_EQ(freezes, std::vector<bool>{true});
    // The freeze uses up all ten marks, and the tenth also publishes the end. The eleventh mark is
    // the first to lower the timer.
    Seconds(10);
    EXPECT_EQ(clock.Timer(), 100);
    EXPECT_EQ(freezes, (std::vector<bool>{true, false}));
    Seconds(1);
    EXPECT_EQ(clock.Timer(), 99);
    EXPECT_EQ(freezes.size(), 2u) << "the end of a freeze is announced once";
}

TEST_F(TimeCTRTest, NewFreezeReplacesTheRemainingOne) {
    clock.StartTimeCount(100);
    clock.FreezeTime(10);
    Seconds(6);
    ASSERT_EQ(clock.freezeTimer, 4);
    // Replaces the 4 seconds left instead of adding to them. A sum of 14 would still be frozen
    // after the next ten marks, and the closing false would be missing.
    clock.FreezeTime(10);
    EXPECT_EQ(clock.freezeTimer, 10);
    Seconds(10);
    EXPECT_EQ(clock.Timer(), 100);
    EXPECT_EQ(freezes, (std::vector<bool>{true, true, false}));
}

TEST_F(TimeCTRTest, FreezeRunningAtTheEndOfAnAttemptCarriesIntoTheNext) {
    clock.StartTimeCount(100);
    clock.FreezeTime(10);
    Seconds(7);
    // StartTimeCount leaves freezeTimer alone, so the remaining 10 - 7 = 3 seconds hold the new
    // clock at 180. A caller that wants a clean clock must zero freezeTimer itself, as
    // RulesFixture does.
    clock.StartTimeCount(180);
    Seconds(3);
    EXPECT_EQ(clock.Timer(), 180);
    Seconds(1);
    EXPECT_EQ(clock.Timer(), 179);
    EXPECT_EQ(freezes, (std::vector<bool>{true, false}));
}

// The gain is a fifth of MaxTime, not of the time left: 180 / 5 = 36, so 100 becomes 136. Each
// call lowers the gate by one whether or not it pays, so a gate of 2 pays on the second call and 0
// drops to -1.
TEST_F(TimeCTRTest, TimeGainAddsAFifthOnlyWhileTheGateIsExactlyOne) {
    struct Case {
        int gate;
        int timerAfter;
        int gateAfter;
    };
    for (const Case& c : {Case{0, 100, -1}, Case{1, 136, 0}, Case{2, 100, 1}}) {
        clock.StartTimeCount(180);
        Seconds(80);
        GameMgr::Instance().AddTimePropCanEffect = c.gate;
        clock.useAddTimeProp();
        EXPECT_EQ(clock.Timer(), c.timerAfter) << "gate " << c.gate;
        EXPECT_EQ(GameMgr::Instance().AddTimePropCanEffect, c.gateAfter) << "gate " << c.gate;
    }
}

// One ComboAdd: the chain length before and after it, then the expected window in seconds and pay
// rate.
struct ComboCase {
    int from;
    int combo;
    float window;
    float rate;
};

class ComboAddTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboAddTest, WindowShrinksAndRateStepsWithTheSquareRoot) {
    const ComboCase& c = GetParam();
    ComboCTR combo;
    combo.ReCalCombo();
    // Writing the count directly skips the earlier additions, so window and rate must follow from
    // the count alone and not from step-by-step changes.
    combo.Combo = c.from;
    combo.ComboAdd();
    EXPECT_EQ(combo.Combo, c.combo);
    EXPECT_FLOAT_EQ(combo.MaxTime(), c.window);
    EXPECT_FLOAT_EQ(combo.ComboTime, c.window);
    EXPECT_FLOAT_EQ(combo.ComboRate(), c.rate);
}

// The window is 15 - 0.5 * combo, but at least 4: 21 gives 4.5, 22 gives 4.0 and 41 stays at 4.0.
// The rate is 1 + 0.5 * the whole part of the square root, so it steps at 4, 9, 16 and 25; 41 has
// root 6 and pays 4.0.
INSTANTIATE_TEST_SUITE_P(Chains, ComboAddTest,
                         ::testing::Values(ComboCase{0, 1, 14.5f, 1.5f}, ComboCase{2, 3, 13.5f, 1.5f},
                                           ComboCase{3, 4, 13.0f, 2.0f}, ComboCase{8, 9, 10.5f, 2.5f},
                                           ComboCase{9, 10, 10.0f, 2.5f}, ComboCase{15, 16, 7.0f, 3.0f},
                                           ComboCase{20, 21, 4.5f, 3.0f}, ComboCase{21, 22, 4.0f, 3.0f},
                                           ComboCase{24, 25, 4.0f, 3.5f}, ComboCase{40, 41, 4.0f, 4.0f}));

class ComboCTRTest : public ::testing::Test {
protected:
    // Time is global state; resetting it on both sides keeps a time scale of 0 from stopping the
    // next test.
    void SetUp() override { platform::Time::Reset(); }
    void TearDown() override { platform::Time::Reset(); }
    // BeginFrame has to come first, since Update counts down by the game time that it sets.
    void Frame(float dt) {
        platform::Time::BeginFrame(dt);
        combo.Update();
    }
    ComboCTR combo;
};

// A tracker pays at rate 0 until ReCalCombo has run, so its owner must call that before using the
// rate.
TEST_F(ComboCTRTest, NewTrackerHoldsZeroRateUntilTheFirstReset) {
    EXPECT_EQ(combo.ComboRate(), 0.0f);
    EXPECT_EQ(combo.MaxTime(), 0.0f);
    Frame(1.0f);
    EXPECT_EQ(combo.ComboTime, 0.0f) << "no chain, no countdown";
    combo.ReCalCombo();
    EXPECT_EQ(combo.ComboRate(), 1.0f);
    EXPECT_EQ(combo.MaxTime(), 15.0f);
}

TEST_F(ComboCTRTest, ChainEndsInTheFrameTheWindowReachesZero) {
    combo.ReCalCombo();
    combo.ComboAdd();
    // 28 half-second frames take 14 seconds from the window of 14.5. Halves are exact in binary,
    // so the next frame lands on zero itself, which already ends the chain.
    for (int i = 0; i < 28; ++i) {
        Frame(0.5f);
    }
    EXPECT_EQ(combo.Combo, 1);
    EXPECT_FLOAT_EQ(combo.ComboTime, 0.5f);
    Frame(0.5f);
    EXPECT_EQ(combo.Combo, 0);
    EXPECT_EQ(combo.ComboRate(), 1.0f);
    EXPECT_EQ(combo.MaxTime(), 15.0f);
    EXPECT_EQ(combo.ComboTime, 0.0f);
}

TEST_F(ComboCTRTest, BoxInsideTheWindowRestartsItShorter) {
    combo.ReCalCombo();
    combo.ComboAdd();
    Frame(14.0f);
    // Half a second is left here. The second box sets the window to 15 - 2 * 0.5 = 14 and does not
    // add the remainder, so 13.9 seconds later the chain is still alive.
    combo.ComboAdd();
    EXPECT_EQ(combo.Combo, 2);
    EXPECT_FLOAT_EQ(combo.ComboTime, 14.0f);
    Frame(13.9f);
    EXPECT_EQ(combo.Combo, 2);
}

TEST_F(ComboCTRTest, PausedGameTimeHoldsTheWindow) {
    combo.ReCalCombo();
    combo.ComboAdd();
    // At scale 0 even a 100-second frame adds no game time, so the window keeps its full 14.5
    // seconds.
    platform::Time::SetTimeScale(0.0f);
    Frame(100.0f);
    EXPECT_EQ(combo.Combo, 1);
    EXPECT_FLOAT_EQ(combo.ComboTime, 14.5f);
}

}  // namespace
