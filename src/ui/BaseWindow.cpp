// BaseWindow: the creation step, the open and close steps and their animations, masks and the catcher.
#include "ui/BaseWindow.hpp"

#include <functional>

#include "frame/LocalAssetMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/MaskItemView.hpp"
#include "ui/WindowInfo.hpp"
#include "ui/WindowMgr.hpp"

namespace {

// Takes a window through opening and closing in fixed steps that call the derived class's hooks.
// Awake prepares the catcher, the controls and the canvas group; DoOpen and DoClose then share one
// tween handle, so starting either animation drops the tracked one along with its OnOpen or
// OnClose. The mask is borrowed at the end of opening and given back in OnClose. A window reopened
// during its close animation therefore still holds a mask, which AddMask returns before it borrows
// another.
constexpr std::string_view kNotImplemented = "未实现";

// The tween is tied to the group's life through its watch, since both lambdas hold a bare pointer
// to the group.
platform::Tween FadeGroup(platform::CanvasGroup& group, float to, float duration) {
    platform::CanvasGroup* target = &group;
    return platform::TweenTo<float>([target] { return target->alpha; },
                                    [target](const float& alpha) { target->alpha = alpha; }, to, duration)
        .SetTarget(group.Watch())
        .SetUnscaled();
}

}  // namespace

BaseWindow::BaseWindow(const BaseWindow& other) : platform::Component(other) {}

BaseWindow::~BaseWindow() = default;

WindowInfo& BaseWindow::windowInfo() {
    // The pointer alone cannot tell that the component has been destroyed, so the watch is checked
    // before the cached value is used.
    if (m_windowInfo == nullptr || m_windowInfoWatch.expired()) {
        m_windowInfo = gameObject().GetComponent<WindowInfo>();
        if (m_windowInfo == nullptr) {
            platform::Log::Error("{0}: the window template has no WindowInfo; default settings are used",
                                 gameObject().Name());
            // The default is added to the object itself, so later calls use it and the error is
            // not logged each time.
            m_windowInfo = &gameObject().AddComponent<WindowInfo>();
        }
        m_windowInfoWatch = m_windowInfo->Watch();
    }
    return *m_windowInfo;
}

void BaseWindow::Awake() {
    AddClose();
    InitCtrl();
    // Comes after InitCtrl, so canvasGroup is not yet set while a window looks up its controls.
    canvasGroup = &Util::AddMissingComponent<platform::CanvasGroup>(gameObject());
}

void BaseWindow::OnDestroy() {
    if (hasOpen) {
        // Only ClearMsg runs on this path; OnPreClose and OnClose are left out.
        hasOpen = false;
        ClearMsg();
    }
    KillTween();
}

void BaseWindow::OnClose() {
    ReturnMask();
    gameObject().SetActive(false);
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(ClassName());
}

bool BaseWindow::CloseOnBack() {
    return windowInfo().windowType == WindowType::Modal;
}

void BaseWindow::DoOpen() {
    hasOpen = true;
    // Clears what the last close animation left behind, such as scale 0 or alpha 0, before any
    // hook runs.
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    // Without an animation this calls OnOpen at once, so in that case OnOpen runs before the mask
    // below has been fetched.
    PlayOpenAnim();
    AddMask();
    if (windowInfo().mask) {
        // A window that comes up over the game (its dimming mask says so) opens with a soft swish.
        SoundMgr::Instance().PlaySound(SoundName::Window);
    }
}

void BaseWindow::DoClose(bool needPlay) {
    // Cleared first, so the hooks below already see the window as closed, although its object
    // stays active until OnClose.
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (needPlay) {
        PlayCloseAnim();
    } else {
        OnClose();
    }
}

void BaseWindow::ResetWindow() {
    const WindowInfo& info = windowInfo();
    transform().SetLocalPosition(info.openAnimType == OpenAnimType::Position ? info.openPos
                                                                             : glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));
    canvasGroup->alpha = 1.0f;
}

void BaseWindow::KillTween() {
    if (tweener.IsActive()) {
        tweener.Kill(false);
    }
    tweener = platform::Tween();
}

void BaseWindow::TrackTween(std::function<void()> done) {
    // The completion may come after the window is gone, so the watch is tested before any member
    // is touched.
    platform::LifeWatch alive = Watch();
    tweener.SetUnscaled().OnComplete([this, alive, done = std::move(done)] {
        if (alive.expired()) {
            return;
        }
        // Emptied before done runs: OnOpen or OnClose may start a new animation, and clearing
        // afterwards would lose its handle.
        tweener = platform::Tween();
        done();
    });
}

void BaseWindow::PlayOpenAnim() {
    KillTween();
    const WindowInfo& info = windowInfo();
    platform::Transform& self = transform();
    switch (info.openAnimType) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Custom:
            // There is nothing to play, so the window counts as open at once and the setting is
            // only logged.
            OnOpen();
            platform::Log::Error(kNotImplemented);
            return;
        case OpenAnimType::Position:
            // Slides from defaultPos to openPos, replacing the position ResetWindow has just set;
            // closing runs the same way back.
            self.SetLocalPosition(info.defaultPos);
            tweener = platform::TweenLocalMove(self, info.openPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            self.SetLocalScale(glm::vec3(0.0f));
            // OutBack overshoots full size a little before it settles at 1.
            tweener = platform::TweenScale(self, 1.0f, info.animTime).SetEase(platform::Ease::OutBack);
            break;
        case OpenAnimType::Alpha:
            canvasGroup->alpha = 0.0f;
            tweener = FadeGroup(*canvasGroup, 1.0f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            canvasGroup->alpha = 0.0f;
            self.SetLocalScale(glm::vec3(0.0f));
            tweener = platform::TweenScale(self, 1.0f, info.animTime).SetEase(platform::Ease::OutBack);
            // Only the scale tween is tracked; both last animTime, so its completion stands for
            // the pair.
            FadeGroup(*canvasGroup, 1.0f, info.animTime);
            break;
    }
    TrackTween([this] { OnOpen(); });
}

void BaseWindow::PlayCloseAnim() {
    KillTween();
    const WindowInfo& info = windowInfo();
    platform::Transform& self = transform();
    switch (info.closeAnimType) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Custom:
            OnClose();
            platform::Log::Error(kNotImplemented);
            return;
        case OpenAnimType::Position:
            self.SetLocalPosition(info.openPos);
            tweener = platform::TweenLocalMove(self, info.defaultPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            // Starts from the present scale, so a window closed when it had grown to 0.6 shrinks
            // from 0.6 without a jump.
            tweener = platform::TweenScale(self, 0.0f, info.animTime);
            break;
        case OpenAnimType::Alpha:
            tweener = FadeGroup(*canvasGroup, 0.0f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener = platform::TweenScale(self, 0.0f, info.animTime);
            FadeGroup(*canvasGroup, 0.0f, info.animTime);
            break;
    }
    TrackTween([this] { OnClose(); });
}

void BaseWindow::ReturnMask() {
    if (mask) {
        mask->ClearData();
        mask.reset();
    }
}

void BaseWindow::AddMask() {
    if (!windowInfo().mask) {
        return;
    }
    ReturnMask();
    mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::AddClose() {
    // An existing catcher is kept, so a repeated call does not stack a second one.
    if (!windowInfo().closeOnEmpty || emptyClose != nullptr) {
        return;
    }
    const platform::Template* source = LocalAssetMgr::Instance().Load_UITemplate("WindowClose");
    platform::Scene* scene = gameObject().GetScene();
    if (source == nullptr || scene == nullptr) {
        return;
    }
    emptyClose = scene->Instantiate(*source, &transform());
    if (emptyClose == nullptr) {
        return;
    }
    emptyClose->SetName("EmptyClose");
    // As first sibling it is drawn beneath the window's other children, so taps on those reach
    // them and only taps around them land here.
    emptyClose->transform().SetAsFirstSibling();
    platform::Button* button = emptyClose->GetComponent<platform::Button>();
    if (button == nullptr) {
        platform::Log::Error(
            "templates/ui/WindowClose has no Button: {0} cannot be closed by a tap around it",
            gameObject().Name());
        return;
    }
    // Starts from an empty listener list, so a tap runs this window's CloseWindow once. The call
    // is virtual, so an override also decides what a tap outside does.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { CloseWindow(); });
}
