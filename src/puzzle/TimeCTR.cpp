// The level clock: whole seconds left, freezing and added time.
#include "puzzle/TimeCTR.hpp"

#include "frame/Send.hpp"
#include "puzzle/GameMgr.hpp"

#include <any>

// Keeps a level's clock in whole seconds: a start or restore loads the counters, and a second mark
// takes one from the freeze if it is running, otherwise from the timer. Signal.Update runs on
// unmarked frames too.
void TimeCTR::StartTimeCount(int _MaxTime) {
    timer = _MaxTime;
    MaxTime = _MaxTime;
    Signal.SetNeedRefresh();
}

void TimeCTR::Restore(int seconds, int maxTime, int freeze) {
    timer = seconds;
    MaxTime = maxTime;
    freezeTimer = freeze;
    Signal.SetNeedRefresh();
}

void TimeCTR::AddTime(int add) {
    timer += add;
    Signal.SetNeedRefresh();
    // Raising MaxTime with the timer keeps GetProcess at or below 1: 50 of 60 seconds plus 20
    // gives 70 of 70.
    if (timer > MaxTime) {
        MaxTime = timer;
    }
}

void TimeCTR::FreezeTime(int freezeTime) {
    freezeTimer = freezeTime;
    Send::SendMsg(SendType::TimeFreezeChange, {std::any(true)});
}

void TimeCTR::PerSecondUpdate() {
    if (freezeTimer <= 0) {
        timer -= 1;
        return;
    }
    freezeTimer -= 1;
    // Only the step from 1 to 0 gets here, so the end is announced once.
    if (freezeTimer == 0) {
        Send::SendMsg(SendType::TimeFreezeChange, {std::any(false)});
    }
}

void TimeCTR::Update(bool secondMark) {
    if (secondMark) {
        PerSecondUpdate();
    }
    Signal.Update();
}

float TimeCTR::GetProcess() const {
    return static_cast<float>(timer) / static_cast<float>(MaxTime);
}

void TimeCTR::useAddTimeProp() {
    GameMgr& game = GameMgr::Instance();
    if (game.AddTimePropCanEffect == 1) {
        AddTime(MaxTime / 5);
    }
    game.AddTimePropCanEffect -= 1;
}
