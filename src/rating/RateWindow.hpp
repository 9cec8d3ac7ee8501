// RateWindow: the small card that asks for a rating: "Yes" hands over to the store, "No" just closes.
#pragma once

#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

namespace platform {
class Button;
class ComponentRegistry;
}  // namespace platform

// Template "ui/Win_RateWindow": the buttons "imgBG/button/btnYes" and "imgBG/button/btnNo". Opened by
// RateMgr; lives only while open (the object stays, hidden, as every window does).
class RateWindow : public BaseWindowWrapper<RateWindow> {
public:
    static constexpr std::string_view WindowName = "RateWindow";

    platform::Button* btnYes = nullptr;
    platform::Button* btnNo = nullptr;

    RateWindow() = default;
    RateWindow(const RateWindow& other) : BaseWindowWrapper(other) {}

    void InitCtrl() override;
    void InitMsg() override;

    // The store's rating dialog (RateMgr::ShowRate), then close.
    void OnYesClick();
    // Close, and nothing else.
    void OnNoClick();
};

// The rating prompt's template types.
void RegisterRatingComponents(platform::ComponentRegistry& registry);
