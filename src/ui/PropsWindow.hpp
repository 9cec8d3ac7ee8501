// PropsWindow: sells one prop for diamonds, or gives it for a watched rewarded advert.
#pragma once

#include "platform/ui/UiAction.hpp"
#include "puzzle/PropType.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <map>
#include <string_view>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// Template "ui/Win_PropsWindow": "imgBG/btnYes" (buy), "imgBG/btnAD" (advert), "imgBG/btnClose",
// "imgBG/txtTitle", "imgBG/Bg/txtTitle (1)" (the description) and one image per prop at
// "imgBG/Bg/<Prompt|Freeze|Reorder>".
class PropsWindow : public BaseWindowWrapper<PropsWindow> {
public:
    static constexpr std::string_view WindowName = "PropsWindow";
    static constexpr std::string_view PauseHolder = "props";

    std::map<PropType, std::string_view> desc = {{PropType::Prompt, "Pack it once"},
                                                 {PropType::Reorder, "Restart the fruit order!"},
                                                 {PropType::Freeze, "Freeze time 10 seconds!"}};
    std::map<PropType, platform::Image*> imgs;
    // Diamonds a prop costs.
    int Price = 700;
    platform::Button* btnSpendDiamond = nullptr;
    platform::Button* btnSeeAD = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Text* txtTitle = nullptr;
    // The prop on offer, kept until the next Open.
    PropType propType = PropType::Prompt;

    // Sets up the offer of that prop and opens the window.
    static void Open(PropType type);

    // Pays Price diamonds, then grants the prop.
    void Buy();
    // A tap on the buy button while it is greyed out says why nothing happens.
    static constexpr std::string_view NotEnoughTip = "Not enough diamonds";
    // Grants the prop once a rewarded advert "BuyProp_<prop>" was watched.
    void SeeAD();
    // One more of the prop: in a running level it goes into the level and is used at once; otherwise it
    // joins the held stock. Closes the window.
    void Add();

    void InitCtrl() override;
    // Over a level in play the offer covers the board: the level stands still while it is open.
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void Setup(PropType type);

    platform::ListenerHandle m_buyListener;
    platform::ListenerHandle m_adListener;
    platform::ListenerHandle m_closeListener;
};
