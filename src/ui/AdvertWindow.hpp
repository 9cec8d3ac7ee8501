// AdvertWindow: the house advert on screen: a full-screen bright card with a fruit and a tip or fruit
// fact, and a round countdown in the top corner that becomes the close button.
#pragma once

#include "platform/services/HouseAdNetwork.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <functional>
#include <string_view>

namespace platform {
class Button;
class Text;
}  // namespace platform

// Template "ui/Win_AdvertWindow": "Root/Card/txtFruit", "Root/Card/txtTip", "Root/txtCaption" (Text) and
// the round button "Root/btnClose" with its Text "Root/btnClose/txtCount". The countdown runs on real
// time. A rewarded card can be closed at any moment but pays only once its countdown ended; an
// interstitial's button takes taps only after its countdown. The card reports its close exactly once,
// also when the game quits while it shows (as not watched). It lives in a group of its own, so a change
// of game state does not close it.
class AdvertWindow : public BaseWindowWrapper<AdvertWindow> {
public:
    static constexpr std::string_view WindowName = "AdvertWindow";

    platform::Text* txtFruit = nullptr;
    platform::Text* txtTip = nullptr;
    platform::Text* txtCaption = nullptr;
    platform::Text* txtCount = nullptr;
    platform::Button* btnClose = nullptr;

    // Seconds of countdown left.
    float remaining = 0.0f;

    // Puts the card up for the network; false when the window cannot be made or one already shows.
    static bool Show(const platform::HouseAdShow& show);

    // The countdown has ended (a rewarded card now pays when closed).
    [[nodiscard]] bool CountdownEnded() const { return remaining <= 0.0f; }
    [[nodiscard]] platform::AdFormat Format() const { return m_format; }

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    void OnCloseClick();
    // Closes the card and reports it.
    void Finish(bool watched);
    void ShowCount();

    platform::AdFormat m_format = platform::AdFormat::Rewarded;
    std::function<void(bool)> m_closed;
    // The whole seconds last written to the countdown (written again only when they change).
    int m_shownSeconds = -1;
    // Which card of the set comes next.
    static inline size_t s_nextCard = 0;
};
