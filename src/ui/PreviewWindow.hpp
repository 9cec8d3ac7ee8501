// PreviewWindow: the chest's progress towards its price while it cannot be opened yet.
#pragma once

#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// Template "ui/Win_PreviewWindow": "imgBG/btnClose", and somewhere below the window a Text "txtGold" and a
// filled Image "imgIcon (2)" (found with Util::DeepFind).
class PreviewWindow : public BaseWindowWrapper<PreviewWindow> {
public:
    static constexpr std::string_view WindowName = "PreviewWindow";

    platform::Button* btnClose = nullptr;
    platform::Text* text = nullptr;
    platform::Image* slider = nullptr;

    void InitCtrl() override;
    // Fill = ChestMgr::Process; text "{coins held}/{price}".
    void OnPreOpen() override;
    void InitMsg() override;
};
