// ShowFlyMgr: the game's two flying effects: box coins flying to the wallet, and the add-time clock.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

#include <cstdint>
#include <functional>

namespace platform {
class Transform;
}

// A HUD object an effect flies from or to, registered by the window that owns it (the HUD is above the
// scene, so the effects never look windows up). Borrowed with the owner's watch: Get() is nullptr once
// the owner died.
using FlySlot = platform::Watched<platform::Transform>;

// A plain singleton; Init runs once at start-up.
class ShowFlyMgr : public Singleton<ShowFlyMgr> {
public:
    // Registered by the top bar: its root (the layer the clock icon flies in), its gold icon and its
    // clock icon, and what the clock does when the icon arrives (its text pulses).
    FlySlot topLayer;
    FlySlot goldIcon;
    FlySlot clockIcon;
    std::function<void()> ClockArrived;
    // Registered by the level-start window: where the add-time clock icon starts.
    FlySlot startButton;

    // Subscribes ExpendTime -> timeAddEffect.
    void Init();
    // The add-time effect: a burst at the board and a clock icon flying from the start button to the
    // clock; on arrival the clock gains its time and its text pulses. The payload is ignored.
    void timeAddEffect(BroadcastPayload& objs);
    // A coin icon from the start transform (a UI object in the 3D scene's screen position) to the top
    // bar's gold icon; the amount is added to the wallet once, when the icon arrives.
    void CoinFly(platform::Transform& start, int32_t amount);

private:
    friend class Singleton<ShowFlyMgr>;
    ShowFlyMgr() = default;
    bool m_inited = false;
};
