// KoMsgTipWindow: a short tip card that closes itself 1.5 seconds after it opened (or when its close
// button is tapped), after playing its closing animation.
#pragma once

#include "platform/routine/RoutineRunner.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

// Template "ui/Win_KoMsgTipWindow": "Root/imgBG/txtTitle" (Text), an Animator on "Root/imgBG" whose
// default state shows the card and whose trigger "Close" plays its way out (at most 0.5 s), and the
// button "Root/btnClose".
class KoMsgTipWindow : public BaseWindowWrapper<KoMsgTipWindow> {
public:
    static constexpr std::string_view WindowName = "KoMsgTipWindow";

    platform::Text* txtTitle = nullptr;
    platform::Animator* m_anim = nullptr;
    platform::Button* btnClose = nullptr;
    // Seconds of game time the tip stays before it starts closing.
    float closeTime = 1.5f;
    float curTime = 0.0f;
    // The pending close (0.5 s after the "Close" trigger), while it runs.
    platform::RoutineHandle coDelay;

    // Writes the text (the language text of titleStr formatted with objs, Util::SetTextFormat) and opens
    // the tip. A tip already open only changes its text: its timer goes on.
    static void ShowTip(std::string_view titleStr, const std::vector<std::string>& objs = {});

    void InitCtrl() override;
    void OnPreOpen() override;
    // Back to the animator's first state; a pending close is dropped.
    void OnOpen() override;
    void InitMsg() override;

protected:
    // The timer (game time), while no close is pending.
    void Update() override;

private:
    void StartClose();
    void OnCloseClick();
};
