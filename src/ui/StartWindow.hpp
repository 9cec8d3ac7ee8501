// StartWindow: the dialog before a level, where the player picks which held props to take into it.
#pragma once

#include "frame/SelectTrigger.hpp"
#include "puzzle/PropType.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <array>
#include <map>
#include <string_view>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// Template "ui/Win_StartWindow": "imgBG/btnStart", "imgBG/btnClose", "imgBG/txtTitle" and one button per
// prop at "imgBG/Bg/<Prompt|Freeze|Reorder>", each with "imgIcon (2)" (none held), "imgIcon (3)" (some
// held) holding "imgIcon (3)/txtGold (1)" (the count) and "imgIcon (3)/imgIcon (1)" (the tick).
class StartWindow : public BaseWindowWrapper<StartWindow> {
public:
    static constexpr std::string_view WindowName = "StartWindow";

    // The title's format, filled with the current level.
    std::string_view lv = "LEVEL.{0}";
    platform::Button* BtnStart = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Text* txtLv = nullptr;
    std::map<PropType, platform::Button*> buttons;
    std::map<PropType, platform::GameObject*> SelectObj;
    std::map<PropType, platform::Image*> SelectTip;
    std::map<PropType, platform::GameObject*> NoHasObj;
    std::map<PropType, platform::Text*> txtHasNum;
    // The selection of each prop; cleared at every opening.
    std::map<PropType, SelectTrigger> trigger;
    static constexpr std::array<PropType, 3> PropTypes = {PropType::Prompt, PropType::Freeze,
                                                          PropType::Reorder};

    // Redraws the title and the three prop slots.
    void Refresh();
    // Redraws one prop slot from its held count and selection.
    void RefreshOpe(PropType type);
    // A prop slot was tapped: toggles a held prop, or offers one that is not held (and marks it chosen,
    // so a prop bought there goes into the level).
    void Click(PropType type);
    // Starts the level with the chosen props that are still held, then closes the dialog.
    void OnStartClick();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
};
