// NeedOneRefreshSignal: a one-shot "refresh now" flag between a producer that steps every frame and one
// consumer.
#pragma once

// The producer (the level clock) calls SetNeedRefresh when its value jumps and Update every frame; the
// consumer (the HUD clock) tests NeedOneChange, refreshes, and calls DoRefreshCall. The signal is seen
// until the producer's next Update after the refresh.
class NeedOneRefreshSignal {
public:
    bool signal = false;            // a refresh is wanted
    bool HasRefreshSignal = false;  // the refresh has been done

    void SetNeedRefresh();
    [[nodiscard]] bool NeedOneChange() const { return signal; }
    void DoRefreshCall();
    void Update();
};
