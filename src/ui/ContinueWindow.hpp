// ContinueWindow: at a start after a level was left unfinished, "Continue level N" or "Start over".
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <functional>
#include <string_view>

namespace platform {
class Button;
class Text;
}  // namespace platform

// Template "ui/Win_ContinueWindow": the title, the note that starting over gives the props back, and the
// buttons "imgBG/button/btnContinue" (its "txtTitle" names the level) and "imgBG/button/btnStartOver".
// What each button does is handed in by whoever opens it (the game layer keeps the snapshot); either
// closes the window first. Closed without an answer (Esc, back), it starts over: the props come back and
// nothing is lost.
class ContinueWindow : public BaseWindowWrapper<ContinueWindow> {
public:
    static constexpr std::string_view WindowName = "ContinueWindow";

    platform::Button* btnContinue = nullptr;
    platform::Button* btnStartOver = nullptr;
    platform::Text* txtContinue = nullptr;

    static void Open(int level, std::function<void()> onContinue, std::function<void()> onStartOver);

    ContinueWindow() = default;
    ContinueWindow(const ContinueWindow& other) : BaseWindowWrapper(other) {}

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;

private:
    void Choose(bool keepOn);

    int m_level = 0;
    std::function<void()> m_onContinue;
    std::function<void()> m_onStartOver;
    platform::ListenerHandle m_continueListener;
    platform::ListenerHandle m_startOverListener;
};
