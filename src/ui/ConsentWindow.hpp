// ConsentWindow: the privacy card asked once, on the first start: what the game keeps, "Accept" and
// "Decline".
#pragma once

#include "ui/BaseWindowWrapper.hpp"

#include <functional>
#include <string_view>

namespace platform {
class Button;
}

// Template "ui/Win_ConsentWindow": "imgBG/btnAccept" and "imgBG/btnDecline" (buttons of equal size).
// Either answer closes the card and is handed to the waiting answer callback exactly once. It lives in a
// window group of its own, so a change of game state does not close it.
class ConsentWindow : public BaseWindowWrapper<ConsentWindow> {
public:
    static constexpr std::string_view WindowName = "ConsentWindow";

    platform::Button* btnAccept = nullptr;
    platform::Button* btnDecline = nullptr;

    // Opens the card; answered(true) for "Accept", (false) for "Decline". False when it cannot open.
    static bool Ask(std::function<void(bool accepted)> answered);

    void InitCtrl() override;
    void InitMsg() override;

private:
    void Answer(bool accepted);

    std::function<void(bool)> m_answered;
};
