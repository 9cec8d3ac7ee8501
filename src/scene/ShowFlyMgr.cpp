// ShowFlyMgr: the box coins and the add-time effect.
#include "scene/ShowFlyMgr.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/ShowFlyEffectMgr.hpp"

namespace {

// Both payouts in CoinFly end here, so the sound and the wallet change come together. SetGold
// takes the new total, hence the read first.
void AddGold(int32_t amount) {
    SoundMgr::Instance().PlaySound(SoundName::Coin);
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetGold(wallet.Gold() + amount);
}

}  // namespace

void ShowFlyMgr::Init() {
    if (m_inited) {
        return;
    }
    m_inited = true;
    Send::RegisterMsg(SendType::ExpendTime, BroadcastCallBack(this, &ShowFlyMgr::timeAddEffect));
}

void ShowFlyMgr::timeAddEffect(BroadcastPayload& objs) {
    (void)objs;
    if (platform::Camera* camera = platform::Camera::Main()) {
        if (platform::GameObject* burst = ObjectPool::Instance().Get("Particles", "Effect_Upgrade", false)) {
            // Three world units from the origin, against the view direction: a camera looking
            // along (0, 0, 1) puts the burst at (0, 0, -3).
            burst->transform().SetPosition(-3.0f * camera->Forward());
            // The callback keeps a watch, not a bare pointer, because the burst may be destroyed
            // during the two seconds; then there is nothing left to recycle.
            ToolMgr::Instance().DelayCallBack(
                [burst = platform::Watched<platform::GameObject>(burst)] {
                    if (platform::GameObject* alive = burst.Get()) {
                        ObjectPool::Instance().Recycle(*alive, false);
                    }
                },
                2.0f);
        }
    }

    platform::Transform* layer = topLayer.Get();
    platform::Transform* clock = clockIcon.Get();
    platform::Transform* from = startButton.Get();
    if (layer == nullptr || clock == nullptr || from == nullptr) {
        platform::Log::Warning("timeAddEffect: no clock icon or start button");
        return;
    }
    // The count must stay 1: the callback runs per icon, so a second icon would add the time
    // twice.
    ShowFlyEffectMgr::Instance().ShowFlyEffect(*layer, from->Position(), clock->Position(), 1, "chronometer",
                                               1.0f, 0.3f, [this, layerSlot = topLayer] {
                                                   if (GameMgr::Instance().timeCTR != nullptr) {
                                                       GameMgr::Instance().timeCTR->useAddTimeProp();
                                                   }
                                                   // The pulse belongs to the top bar, so it is skipped
                                                   // if the layer the icon was launched in has died;
                                                   // the step above does not depend on that.
                                                   if (layerSlot.Get() != nullptr && ClockArrived) {
                                                       ClockArrived();
                                                   }
                                               });
}

void ShowFlyMgr::CoinFly(platform::Transform& start, int32_t amount) {
    platform::Transform* gold = goldIcon.Get();
    if (gold == nullptr) {
        // No top bar to fly to: the coins are still the player's.
        platform::Log::Warning("CoinFly: no gold icon, coins added at once");
        AddGold(amount);
        return;
    }
    // Radius 0 leaves no spread, so the coin heads straight for the gold icon, and equal sizes
    // hold its scale at 0.6 on the way. The amount is captured by value because the lambda can
    // outlive this call.
    ShowFlyEffectMgr::Instance().ShowFlyEffect_world2UI(
        start.Position(), "icn_coin", *gold, 0.6f, 0.6f, [amount] { AddGold(amount); }, 0.0f);
}
