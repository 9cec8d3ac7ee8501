// KoMsgTipWindow: the text, the timer, the closing animation trigger and the delayed close.
#include "ui/KoMsgTipWindow.hpp"

#include "frame/CoDelegator.hpp"
#include "frame/Util.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Time.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

// Shows a short message and closes it by timer or by tap through one shared path. ShowTip fills
// the text and opens the window, Update adds up game time in curTime, and StartClose fires the
// closing animation and starts a routine that closes the window afterwards. While coDelay runs,
// both Update and the close button do nothing, so one closing runs at a time.
void KoMsgTipWindow::ShowTip(std::string_view titleStr, const std::vector<std::string>& objs) {
    if (KoMsgTipWindow* tip = Instance()) {
        Util::SetTextFormat(tip->txtTitle, titleStr, objs);
    }
    WindowMgr::Instance().OpenWindow<KoMsgTipWindow>();
}

void KoMsgTipWindow::InitCtrl() {
    txtTitle = Util::GetChildControl<platform::Text>(gameObject(), "Root/imgBG/txtTitle");
    m_anim = Util::GetChildControl<platform::Animator>(gameObject(), "Root/imgBG");
    btnClose = Util::GetChildControl<platform::Button>(gameObject(), "Root/btnClose");
}

void KoMsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
}

void KoMsgTipWindow::OnOpen() {
    if (m_anim != nullptr) {
        m_anim->Rebind();
    }
    // Without this, a close left waiting from the previous showing would shut the reopened tip.
    if (coDelay.IsRunning()) {
        CoDelegator::StopRoutine(coDelay);
    }
    coDelay = platform::RoutineHandle();
}

void KoMsgTipWindow::InitMsg() {
    ListenWhileOpen(btnClose, [this] { OnCloseClick(); });
}

void KoMsgTipWindow::OnCloseClick() {
    if (!coDelay.IsRunning()) {
        // Moves the timer to its end, so the next Update starts the close.
        curTime = closeTime;
    }
}

void KoMsgTipWindow::Update() {
    if (coDelay.IsRunning()) {
        return;
    }
    curTime += platform::Time::DeltaTime();
    if (curTime >= closeTime) {
        curTime = 0.0f;
        StartClose();
    }
}

void KoMsgTipWindow::StartClose() {
    if (m_anim != nullptr) {
        m_anim->SetTrigger("Close");
    }
    // The routine runs on after this call and may outlast the window, so it checks the watch
    // before it touches coDelay.
    platform::LifeWatch alive = Watch();
    coDelay = CoDelegator::StartRoutine(platform::MakeRoutine([this, alive]() -> platform::Routine {
        co_await platform::Wait(0.5f);
        if (alive.expired()) {
            co_return;
        }
        WindowMgr::Instance().CloseWindow<KoMsgTipWindow>();
        coDelay = platform::RoutineHandle();
    }));
}
