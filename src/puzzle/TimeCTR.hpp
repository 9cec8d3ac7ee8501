// The level clock: whole seconds left, freezing and added time.
#pragma once

#include "frame/NeedOneRefreshSignal.hpp"

// Owned by GameMgr for the whole run and stepped by the level rules only while a level is played, so
// the clock stands still in every other state.
class TimeCTR {
public:
    // Seconds of freeze left; the clock does not run while this is above 0. Nothing resets it between
    // attempts: a freeze still running carries on into the next attempt.
    int freezeTimer = 0;
    // Raised when the clock is started or time is added, so the clock display re-reads it.
    NeedOneRefreshSignal Signal;
    // The largest value the clock has had in this attempt: the denominator of GetProcess.
    int MaxTime = 0;

    int Timer() const { return timer; }

    void StartTimeCount(int _MaxTime);
    // A continued level's clock: seconds left, the attempt's largest value and the freeze left.
    void Restore(int seconds, int maxTime, int freeze);
    void AddTime(int add);
    // Replaces any freeze in progress (it does not add to it); publishes TimeFreezeChange (true).
    void FreezeTime(int freezeTime);
    // One clock second: down by one, or, while frozen, one freeze second less instead.
    void PerSecondUpdate();
    // The per-frame step. secondMark: the once-a-second gate fired this frame.
    void Update(bool secondMark);
    float GetProcess() const;
    // Called when the time-gain effect finishes: adds a fifth of MaxTime only while GameMgr's
    // AddTimePropCanEffect is exactly 1, and lowers that counter in every case.
    void useAddTimeProp();

private:
    int timer = 0;
};
