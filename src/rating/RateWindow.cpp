// RateWindow: its two buttons.
#include "rating/RateWindow.hpp"

#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "rating/RateMgr.hpp"

// Ties the two rating buttons to their handlers: the controls are looked up here, InitMsg attaches
// the listeners and keeps their handles, and ClearMsg detaches them through those handles. The
// lookup has to come first, because InitMsg skips a button that is still null. Both clicks end by
// closing the window.
void RateWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnYes = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnYes");
    btnNo = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnNo");
}

void RateWindow::InitMsg() {
    if (btnYes != nullptr) {
        m_yesListener = btnYes->onClick.AddListener([this] { OnYesClick(); });
    }
    if (btnNo != nullptr) {
        m_noListener = btnNo->onClick.AddListener([this] { OnNoClick(); });
    }
}

void RateWindow::ClearMsg() {
    if (btnYes != nullptr && m_yesListener) {
        btnYes->onClick.RemoveListener(m_yesListener);
    }
    if (btnNo != nullptr && m_noListener) {
        btnNo->onClick.RemoveListener(m_noListener);
    }
    // Resetting both handles keeps a second ClearMsg from removing the same listener twice.
    m_yesListener = platform::ListenerHandle();
    m_noListener = platform::ListenerHandle();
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
