// FailWindow: the defeat message, the revive advert and giving up.
#include "ui/FailWindow.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"

#include <cstdint>
#include <string>

// Announces the defeat and leads on to a revive or to the loss of the level. Opening plays the
// sound, sends the message and shows the coins; after that two of the buttons end in GiveUp and
// one in SeeAD.
void FailWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    Fail = Util::GetChildControl<platform::Button>(root, "imgBG/btnYes");
    btnSeeAD = Util::GetChildControl<platform::Button>(root, "imgBG/btnAD");
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    txtLoss = Util::GetChildControl<platform::Text>(root, "imgBG/Bg/txtGold");
}

void FailWindow::OnPreOpen() {
    SoundMgr::Instance().PlaySound(SoundName::Defeat);
    // std::any gives its value back only as the exact type stored, so a receiver has to read an
    // int32_t.
    Send::SendMsg(SendType::LossGame, {std::any(int32_t{GameDataMgr::Instance().CurLV()})});
    if (txtLoss != nullptr) {
        txtLoss->SetText(std::to_string(GameMgr::Instance().Gold));
    }
}

void FailWindow::InitMsg() {
    ListenWhileOpen(Fail, [this] { GiveUp(); });
    ListenWhileOpen(btnSeeAD, [this] { SeeAD(); });
    ListenWhileOpen(btnClose, [this] { GiveUp(); });
}

void FailWindow::SeeAD() {
    // The revive sits in the callback handed to the advert call. It captures nothing of the window
    // and goes through GameMgr's instance.
    KoAdMgr::Instance().ShowRewardAD("GameOverAddTime", [] { GameMgr::Instance().ReLiveGame(ReLiveTime); });
}

// Lose comes last, once the window has been told to close. No callback is passed to the
// interstitial, so the loss does not depend on one being shown.
void FailWindow::GiveUp() {
    KoAdMgr::Instance().ShowInterstitialAD();
    CloseWindow();
    GameMgr::Instance().Lose();
}
