// AdvertPlay: the bot's taps on the consent card, the advert card and the revive button.
#include "autoplay/AdvertPlay.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "autoplay/ScreenLocator.hpp"
#include "ui/AdvertWindow.hpp"
#include "ui/ConsentWindow.hpp"
#include "ui/WindowMgr.hpp"

namespace autoplay {

AdvertPlay::Step AdvertPlay::Next() {
    Step step;
    if (WindowOpen(ConsentWindow::WindowName)) {
        step.blocked = true;
        step.tap = UiTarget{ConsentWindow::WindowName, "imgBG/btnAccept"};
        return step;
    }
    if (!WindowOpen(AdvertWindow::WindowName)) {
        return step;
    }
    step.blocked = true;
    const auto* advert =
        static_cast<const AdvertWindow*>(WindowMgr::Instance().FindWindow(AdvertWindow::WindowName));
    if (advert == nullptr) {
        return step;
    }
    if (advert->Format() == platform::AdFormat::Rewarded) {
        // Once a rewarded advert shows, this attempt has had its revive (or its double collect).
        m_revived = true;
    }
    if (advert->CountdownEnded()) {
        step.tap = UiTarget{AdvertWindow::WindowName, "Root/btnClose"};
    }
    return step;
}

std::optional<UiTarget> AdvertPlay::Revive() const {
    if (m_revived || !KoAdMgr::Instance().IsRewardADReady()) {
        return std::nullopt;
    }
    return UiTarget{"FailWindow", "imgBG/btnAD"};
}

}  // namespace autoplay
