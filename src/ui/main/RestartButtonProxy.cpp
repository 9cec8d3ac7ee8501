// RestartButtonProxy: the restart button.
#include "ui/main/RestartButtonProxy.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/SettingsWindow.hpp"

// Wires the restart button and the settings gear to their windows, adding a Button component where
// the template has none. SetShow affects the restart button alone.
RestartButtonProxy::RestartButtonProxy(platform::GameObject& root) {
    TimeObj = root.Find("Root/BG/imgAgain");
    if (TimeObj != nullptr) {
        btnReGame = &Util::AddMissingComponent<platform::Button>(*TimeObj);
        // The listener holds a plain this, so the proxy must outlive the clicks.
        btnReGame->onClick.AddListener([this] { OnReGameClick(); });
    }
    if (platform::GameObject* gear = root.Find("Root/BG/imgSetting")) {
        btnSetting = &Util::AddMissingComponent<platform::Button>(*gear);
        btnSetting->onClick.AddListener([] { SettingsWindow::Open(); });
    }
}

void RestartButtonProxy::SetShow(bool show) {
    if (TimeObj != nullptr) {
        TimeObj->SetActive(show);
    }
}

void RestartButtonProxy::OnReGameClick() {
    // Outside Battle a click is dropped without asking.
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    ConfirmWindow::AskRestart();
}
