// ConfirmWindow: the question, its two answers and the level's pause while it is asked.
#include "ui/ConfirmWindow.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameMgr.hpp"
#include "ui/LevelPause.hpp"

#include <utility>

namespace {

// The name under which the level's clock is held. OnPreOpen and OnPreClose must pass the same one,
// or the release would not match the hold.
constexpr std::string_view kHolder = "question";

}  // namespace

// Fills the card first and opens it last, so it does not come up with an earlier question. While a
// card is already open, the new step takes the place of the old one, which then never runs. When
// the window cannot be made the step is dropped, not run: no question asked means no "Yes".
void ConfirmWindow::Ask(std::string_view question, std::string_view yesLabel, std::function<void()> onYes) {
    ConfirmWindow* window = Instance();
    if (window == nullptr) {
        return;
    }
    window->m_question = std::string(question);
    window->m_onYes = std::move(onYes);
    Util::SetText(window->txtQuestion, question);
    Util::SetText(window->txtYes, yesLabel);
    WindowMgr::Instance().OpenWindow<ConfirmWindow>();
}

void ConfirmWindow::AskRestart() {
    Ask(RestartQuestion, "Restart", [] {
        // Looked at when "Yes" is pressed, not when the question is asked, because the state may
        // have changed in between. Outside Battle the answer does nothing.
        if (GameStateMgr::Instance().curState == GameState::Battle) {
            GameMgr::Instance().ReGame();
        }
    });
}

// The result points into m_question and holds no copy. The next Ask or the closing of the card
// ends its validity, so a caller that wants to keep it must copy it.
std::string_view ConfirmWindow::Asking() {
    ConfirmWindow* window = Instance();
    return window != nullptr && window->hasOpen ? std::string_view(window->m_question) : std::string_view();
}

void ConfirmWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    txtQuestion = Util::GetChildControl<platform::Text>(root, "imgBG/txtQuestion");
    btnYes = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnYes");
    btnNo = Util::GetChildControl<platform::Button>(root, "imgBG/button/btnNo");
    txtYes = Util::GetChildControl<platform::Text>(root, "imgBG/button/btnYes/txtTitle");
}

void ConfirmWindow::OnPreOpen() {
    LevelPause::Hold(kHolder);
}

void ConfirmWindow::OnPreClose() {
    LevelPause::Release(kHolder);
}

// The handles are kept so that ClearMsg can take off exactly these two listeners. A button the
// template lacks is skipped here and there alike.
void ConfirmWindow::InitMsg() {
    if (btnYes != nullptr) {
        m_yesListener = btnYes->onClick.AddListener([this] { OnYesClick(); });
    }
    if (btnNo != nullptr) {
        m_noListener = btnNo->onClick.AddListener([this] { OnNoClick(); });
    }
}

void ConfirmWindow::ClearMsg() {
    if (btnYes != nullptr && m_yesListener) {
        btnYes->onClick.RemoveListener(m_yesListener);
    }
    if (btnNo != nullptr && m_noListener) {
        btnNo->onClick.RemoveListener(m_noListener);
    }
    // Empty handles make a repeated ClearMsg harmless: the checks above then find nothing to
    // remove.
    m_yesListener = platform::ListenerHandle();
    m_noListener = platform::ListenerHandle();
}

void ConfirmWindow::OnClose() {
    m_question.clear();
    BaseWindowWrapper::OnClose();
}

void ConfirmWindow::OnYesClick() {
    // Closed first: the step may switch the game's state, which closes windows and starts the clock.
    std::function<void()> step = std::move(m_onYes);
    // A moved-from std::function may still hold something, so it is emptied by hand. This must
    // come before the step runs: a step that calls Ask again stores a new m_onYes, which clearing
    // afterwards would wipe out.
    m_onYes = nullptr;
    WindowMgr::Instance().CloseWindow<ConfirmWindow>();
    if (step) {
        step();
    }
}

void ConfirmWindow::OnNoClick() {
    m_onYes = nullptr;
    WindowMgr::Instance().CloseWindow<ConfirmWindow>();
}
