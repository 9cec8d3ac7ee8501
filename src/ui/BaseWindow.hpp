// BaseWindow: the base component of every window: its life-cycle hooks, the open and close steps with
// their animations, its dimming mask and its tap-outside catcher.
#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>
#include <string_view>

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

class MaskItemView;
class WindowInfo;

// A window is the root object of a UI template ("ui/Win_<ClassName>") carrying a WindowInfo and one
// window component. WindowMgr creates it once (hidden), opens and closes it by class name, and keeps it
// until the process ends. Concrete windows derive from BaseWindowWrapper<T>, never from this directly.
//
// The hooks, in slot order (all empty here unless said otherwise). None of them may destroy the window.
// - InitCtrl: once, when the window is created: look up child controls by path (Util::GetChildControl)
//   and keep them.
// - DestroyUI: never called.
// - OnPreOpen: at every opening, before InitMsg and before the window shows: refresh the contents.
// - OnOpen: when the open animation has finished (at once without one).
// - OnPreClose: at every closing, after ClearMsg, before the close animation.
// - OnClose: when the close animation has finished; the base returns the mask and hides the window, and
//   every override must call it.
// - InitMsg: at every opening: subscribe to bus messages and connect button clicks.
// - ClearMsg: at every closing: undo InitMsg, so a closed window reacts to nothing.
// - InitBtn: never called.
// - CloseWindow: the catcher and the group rules close a window through this; the base asks WindowMgr
//   to close the window by its class name.
//
// Window animations (WindowInfo) run on real time, so a time scale of 0 does not hold them.
class BaseWindow : public platform::Component {
public:
    // The tap-outside catcher ("EmptyClose", first child of the window) when closeOnEmpty is set.
    platform::GameObject* emptyClose = nullptr;
    // The mask lent by WindowMgr while the window is open (until its OnClose).
    std::shared_ptr<MaskItemView> mask;
    // True from the start of opening to the start of closing.
    bool hasOpen = false;
    // The running open or close animation (empty when none runs).
    platform::Tween tweener;
    // The group the Alpha animations fade; added at creation when the template has none.
    platform::CanvasGroup* canvasGroup = nullptr;

    ~BaseWindow() override;

    // The class name the window is known by in WindowMgr (and its template path).
    [[nodiscard]] virtual std::string_view ClassName() const = 0;

    // The settings on the window's template, fetched on first use. A template without a WindowInfo is
    // bad data: it is logged and the window gets a default one.
    [[nodiscard]] WindowInfo& windowInfo();

    // --- hooks, in slot order ----------------------------------------------------------------------
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    virtual void CloseWindow();
    // Back one step (Esc, the browser's back) with this window on top: true closes it through
    // CloseWindow, as its close button would. By default a modal window closes and the others (the HUD,
    // the tutorial, tips, system cards) stay; a window that waits for its answer says false.
    [[nodiscard]] virtual bool CloseOnBack();

    // --- the framework's steps (WindowMgr calls them) ----------------------------------------------
    // hasOpen, ResetWindow, OnPreOpen, InitMsg, show, PlayOpenAnim, AddMask.
    void DoOpen();
    // Clears hasOpen, ClearMsg, OnPreClose, then the close animation (needPlay) or OnClose at once.
    void DoClose(bool needPlay);
    // Local position openPos for Position animations (else zero), scale 1, group alpha 1.
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    // With WindowInfo::mask: gives back a mask still held and borrows one placed behind the window.
    void AddMask();
    // With WindowInfo::closeOnEmpty: makes the catcher from the shared template "WindowClose" once.
    void AddClose();

protected:
    BaseWindow() = default;
    // Copies nothing of the original's state: a copy is a fresh window.
    BaseWindow(const BaseWindow& other);

    // The creation step: AddClose, InitCtrl, then a canvas group if the window has none. Windows do their
    // own set-up in InitCtrl.
    void Awake() final;
    // A window freed while open (its UI torn down) runs ClearMsg first, so nothing keeps calling it. An
    // override must call this one.
    void OnDestroy() override;

private:
    // Kills the running animation (without its completion step) and forgets it.
    void KillTween();
    // Runs the tracked open/close tween on unscaled time; when it completes, forgets it and calls done.
    void TrackTween(std::function<void()> done);
    // Returns the mask to the pool and forgets it.
    void ReturnMask();

    WindowInfo* m_windowInfo = nullptr;
    platform::LifeWatch m_windowInfoWatch;
};
