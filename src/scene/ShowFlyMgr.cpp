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
#include "ui/StartWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainCurrentProxy.hpp"
#include "ui/main/MainTimeProxy.hpp"
#include "ui/main/TopWindow.hpp"

namespace {

// The windows the effects fly between are made by the state machine; an effect never makes one.
TopWindow* FindTopWindow() {
    return dynamic_cast<TopWindow*>(WindowMgr::Instance().FindWindow(TopWindow::WindowName));
}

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
            burst->transform().SetPosition(-3.0f * camera->Forward());
            platform::LifeWatch watch = burst->Watch();
            ToolMgr::Instance().DelayCallBack(
                [burst, watch] {
                    if (!watch.expired()) {
                        ObjectPool::Instance().Recycle(*burst, false);
                    }
                },
                2.0f);
        }
    }

    TopWindow* top = FindTopWindow();
    auto* start = dynamic_cast<StartWindow*>(WindowMgr::Instance().FindWindow(StartWindow::WindowName));
    if (top == nullptr || top->mainTimeProxy == nullptr || top->mainTimeProxy->imgTimeIcon == nullptr ||
        start == nullptr || start->BtnStart == nullptr) {
        platform::Log::Warning("timeAddEffect: no clock icon or start button");
        return;
    }
    MainTimeProxy* timeProxy = top->mainTimeProxy.get();
    ShowFlyEffectMgr::Instance().ShowFlyEffect(top->transform(), start->BtnStart->transform().Position(),
                                               timeProxy->imgTimeIcon->transform().Position(), 1,
                                               "chronometer", 1.0f, 0.3f,
                                               [timeProxy, topWatch = top->Watch()] {
                                                   if (GameMgr::Instance().timeCTR != nullptr) {
                                                       GameMgr::Instance().timeCTR->useAddTimeProp();
                                                   }
                                                   if (!topWatch.expired()) {
                                                       timeProxy->TimeTextAnim();
                                                   }
                                               });
}

void ShowFlyMgr::CoinFly(platform::Transform& start, int32_t amount) {
    TopWindow* top = FindTopWindow();
    if (top == nullptr || top->mainCurrentProxy == nullptr || top->mainCurrentProxy->imgGold == nullptr) {
        // No top bar to fly to: the coins are still the player's.
        platform::Log::Warning("CoinFly: no gold icon, coins added at once");
        AddGold(amount);
        return;
    }
    ShowFlyEffectMgr::Instance().ShowFlyEffect_world2UI(
        start.Position(), "icn_coin", top->mainCurrentProxy->imgGold->transform(), 0.6f, 0.6f,
        [amount] { AddGold(amount); }, 0.0f);
}
