// RateWindow: its two buttons.
#include "rating/RateWindow.hpp"

#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "rating/RateMgr.hpp"

// Looks up the two buttons by path under the window's root and ties each to its click handler;
// both handlers end by closing the window. InitMsg reads the pointers that InitCtrl stores, so the
// lookup has to come first.
void RateWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnYes = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnYes");
    btnNo = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnNo");
}

void RateWindow::InitMsg() {
    ListenWhileOpen(btnYes, [this] { OnYesClick(); });
    ListenWhileOpen(btnNo, [this] { OnNoClick(); });
}

void RateWindow::OnYesClick() {
    RateMgr::Instance().ShowRate();
    WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() {
    WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RegisterRatingComponents(platform::ComponentRegistry& registry) {
    RegisterWindow<RateWindow>(registry);
}
