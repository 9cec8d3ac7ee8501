// ConsentWindow: the two answers.
#include "ui/ConsentWindow.hpp"

#include "frame/Util.hpp"
#include "platform/ui/Button.hpp"

// Puts a choice to the player and hands the answer to one callback. Ask stores the callback before
// it opens the card, and both buttons lead to Answer. On false the callback is dropped without
// being called, so the caller has to go on by itself.
bool ConsentWindow::Ask(std::function<void(bool accepted)> answered) {
    ConsentWindow* window = Instance();
    if (window == nullptr) {
        return false;
    }
    window->m_answered = std::move(answered);
    WindowMgr::Instance().OpenWindow<ConsentWindow>();
    return true;
}

void ConsentWindow::InitCtrl() {
    btnAccept = Util::GetChildControl<platform::Button>(gameObject(), "imgBG/btnAccept");
    btnDecline = Util::GetChildControl<platform::Button>(gameObject(), "imgBG/btnDecline");
}

void ConsentWindow::InitMsg() {
    ListenWhileOpen(btnAccept, [this] { Answer(true); });
    ListenWhileOpen(btnDecline, [this] { Answer(false); });
}

void ConsentWindow::Answer(bool accepted) {
    // Taken out before closing, so a second answer finds nothing to call and the callback may
    // itself call Ask.
    std::function<void(bool)> answered = std::move(m_answered);
    m_answered = nullptr;
    CloseWindow();
    if (answered) {
        answered(accepted);
    }
}
