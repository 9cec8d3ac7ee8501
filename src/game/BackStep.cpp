// BackStep: the top window, the pause over a level, the quit question on the main screen.
#include "game/BackStep.hpp"

#include "frame/GameStateMgr.hpp"
#include "platform/core/Application.hpp"
#include "platform/input/Input.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/ConfirmWindow.hpp"
#include "ui/SettingsWindow.hpp"
#include "ui/WindowInfo.hpp"
#include "ui/WindowMgr.hpp"

#include <string>

namespace {

#ifdef __EMSCRIPTEN__
// With false, GoBack on the main screen falls through to Outcome::Nothing.
constexpr bool kCanQuit = false;
#else
constexpr bool kCanQuit = true;
#endif

// The open window nearest the top that is modal or a system card, or nullptr.
BaseWindow* TopCard() {
    const WindowMgr& windows = WindowMgr::Instance();
    // Walked from the back: the last name in openList counts as the top.
    for (auto name = windows.openList.rbegin(); name != windows.openList.rend(); ++name) {
        BaseWindow* window = windows.FindWindow(*name);
        // A listed name may have no window or one that is not open; the search then moves on to
        // the name below.
        if (window == nullptr || !window->hasOpen) {
            continue;
        }
        const WindowType type = window->windowInfo().windowType;
        if (type == WindowType::Modal || type == WindowType::System) {
            return window;
        }
    }
    return nullptr;
}

bool OpenedByPlayer(const BaseWindow& window) {
    return window.ClassName() == SettingsWindow::WindowName ||
           window.ClassName() == ConfirmWindow::WindowName;
}

}  // namespace

BackStep::Outcome BackStep::GoBack() {
    const bool tutorial = GuideMgr::Instance().CurStep != nullptr;
    if (BaseWindow* top = TopCard()) {
        // Returning here also skips the state checks below, so a card that stays open never gets
        // the settings or the quit question opened over it.
        if ((tutorial && !OpenedByPlayer(*top)) || !top->CloseOnBack()) {
            return Outcome::Nothing;
        }
        top->CloseWindow();
        return Outcome::ClosedWindow;
    }
    const GameState state = GameStateMgr::Instance().curState;
    // The tutorial flag plays no part here: settings open during a tutorial step too, and
    // OpenedByPlayer lets the next back close them.
    if (state == GameState::Battle || state == GameState::GameStartAnim) {
        SettingsWindow::Open();
        return Outcome::OpenedSettings;
    }
    if (state == GameState::Main && kCanQuit) {
        // AskedQuit means only that the question was put; quitting itself is left to the callback
        // handed to Ask.
        ConfirmWindow::Ask(ConfirmWindow::QuitQuestion, "Quit", [] { platform::Application::Quit(); });
        return Outcome::AskedQuit;
    }
    return Outcome::Nothing;
}

void BackStep::Update() {
    if (platform::Input::BackPressed()) {
        GoBack();
    }
}
