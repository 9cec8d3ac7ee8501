// MainTimeProxy: the clock text, its colour and its pulse.
#include "ui/main/MainTimeProxy.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/ZoomMgr.hpp"

#include <fmt/format.h>

// Keeps the top bar's clock and level label in step with the level clock, which is fetched from
// GameMgr at each use and may be null. Update drives everything: it sets the clock's visibility,
// redraws on the shared update gap, and redraws again when the clock signals a change. The
// controls are looked up once here, and each later use checks for null, so a template without one
// of them loses just that element.
MainTimeProxy::MainTimeProxy(platform::GameObject& root) {
    TimeObj = root.Find("Root/BG/imgLevel");
    txtTime = Util::GetChildControl<platform::Text>(root, "Root/BG/imgLevel/txtGold");
    imgTimeIcon = Util::GetChildControl<platform::Image>(root, "Root/BG/imgLevel/imgCoin");
    txtLV = Util::GetChildControl<platform::Text>(root, "Root/BG/imgLevel/txtLV");
}

void MainTimeProxy::SwitchGameState(bool isGame) {
    if (txtTime != nullptr) {
        // A level can end with the text red and mid-pulse, so both are reset on each switch,
        // before the block is shown or hidden.
        Util::SetScale(txtTime->transform(), 1.0f);
        txtTime->SetColor(kNormalColor);
    }
    if (TimeObj != nullptr) {
        TimeObj->SetActive(isGame);
    }
}

void MainTimeProxy::Update() {
    const bool relaxed = SettingsMgr::Instance().Relaxed();
    // Checked each frame, so a change of the relaxed setting shows without waiting for the next
    // refresh.
    ShowClock(!relaxed);
    if (TimeUpdateGapMgr::Instance().UpdateAtThisFrame()) {
        Refresh();
        // The tick sound belongs to the regular refresh only; a signalled change below redraws the
        // text without an extra tick.
        if (!relaxed) {
            TickLastSeconds();
        }
    }
    TimeCTR* clock = GameMgr::Instance().timeCTR.get();
    if (clock != nullptr && clock->Signal.NeedOneChange()) {
        Refresh();
        clock->Signal.DoRefreshCall();
    }
}

void MainTimeProxy::ShowClock(bool shown) {
    // Runs each frame, so SetActive is called only when the state differs.
    if (txtTime != nullptr && txtTime->gameObject().ActiveSelf() != shown) {
        txtTime->gameObject().SetActive(shown);
    }
    if (imgTimeIcon != nullptr && imgTimeIcon->gameObject().ActiveSelf() != shown) {
        imgTimeIcon->gameObject().SetActive(shown);
    }
}

void MainTimeProxy::Refresh() {
    const TimeCTR* clock = GameMgr::Instance().timeCTR.get();
    int seconds = clock != nullptr ? clock->Timer() : 0;
    if (txtTime != nullptr) {
        txtTime->SetText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds), true));
    }
    if (txtLV != nullptr) {
        Util::SetTextFormat(txtLV, "LV.{0}", {std::to_string(GameDataMgr::Instance().CurLV())});
    }
    if (txtTime != nullptr) {
        // 30 seconds stay black; 29 turn red and start a pulse with each refresh.
        if (seconds >= kLowSeconds) {
            txtTime->SetColor(kNormalColor);
        } else {
            txtTime->SetColor(kLowColor);
            TimeTextAnim();
        }
    }
}

void MainTimeProxy::TickLastSeconds() {
    const TimeCTR* clock = GameMgr::Instance().timeCTR.get();
    if (clock == nullptr || GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    const int seconds = clock->Timer();
    // Sounds from 10 down to 1; 11 and 0 are silent.
    if (seconds > 0 && seconds <= kTickSeconds) {
        SoundMgr::Instance().PlaySound(SoundName::Tick);
    }
}

void MainTimeProxy::TimeTextAnim() {
    if (txtTime != nullptr) {
        ZoomMgr::Instance().Zoom(txtTime->transform(), 0.7f, 1.0f, 1.3f, 1.0f);
    }
}
