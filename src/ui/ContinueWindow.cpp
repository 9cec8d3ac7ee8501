// ContinueWindow: the two choices for a level left unfinished.
#include "ui/ContinueWindow.hpp"

#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <utility>

// Offers two actions and runs one of them. Open hands both in, Choose runs the one whose button
// was pressed, and OnPreClose runs the start-over action when the window closes without an answer.
// A filled m_onStartOver is also the mark that no answer has been given yet, so it has to be
// emptied before an answered window closes.
void ContinueWindow::Open(int level, std::function<void()> onContinue, std::function<void()> onStartOver) {
    WindowMgr::Instance().OpenWindow<ContinueWindow>();
    ContinueWindow* window = Instance();
    if (window == nullptr) {
        // No window to ask with: the level goes on, which loses nothing.
        if (onContinue) {
            onContinue();
        }
        return;
    }
    window->m_level = level;
    window->m_onContinue = std::move(onContinue);
    window->m_onStartOver = std::move(onStartOver);
    Util::SetTextFormat(window->txtContinue, "Continue level {0}", {std::to_string(level)});
}

void ContinueWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnContinue = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnContinue");
    btnStartOver = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnStartOver");
    txtContinue = Util::GetChildControl<platform::Text>(root, "imgBG/button/btnContinue/txtTitle");
}

void ContinueWindow::InitMsg() {
    if (btnContinue != nullptr) {
        m_continueListener = btnContinue->onClick.AddListener([this] { Choose(true); });
    }
    if (btnStartOver != nullptr) {
        m_startOverListener = btnStartOver->onClick.AddListener([this] { Choose(false); });
    }
}

// Removes only what InitMsg added, then empties the handles so that a second call has nothing left
// to remove.
void ContinueWindow::ClearMsg() {
    if (btnContinue != nullptr && m_continueListener) {
        btnContinue->onClick.RemoveListener(m_continueListener);
    }
    if (btnStartOver != nullptr && m_startOverListener) {
        btnStartOver->onClick.RemoveListener(m_startOverListener);
    }
    m_continueListener = platform::ListenerHandle();
    m_startOverListener = platform::ListenerHandle();
}

void ContinueWindow::OnPreClose() {
    if (!m_onStartOver) {
        return;  // answered
    }
    // Moved to a local and both members emptied before the call, so a close that the action sets
    // off does not run it again.
    std::function<void()> action = std::move(m_onStartOver);
    m_onContinue = nullptr;
    m_onStartOver = nullptr;
    action();
}

void ContinueWindow::Choose(bool keepOn) {
    // The choice picks the member itself, so the move takes the stored action and leaves the other
    // one for the next lines to drop.
    std::function<void()> action = std::move(keepOn ? m_onContinue : m_onStartOver);
    // Both go before CloseWindow. If m_onStartOver were still set after "Continue", OnPreClose
    // would start over first and the level would then be continued as well.
    m_onContinue = nullptr;
    m_onStartOver = nullptr;
    CloseWindow();
    if (action) {
        action();
    }
}
