// ButtonMgr: greys buttons out and back, remembering each managed button's own colours.
#pragma once

#include "platform/core/Lifetime.hpp"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
class Button;
}

// The look a button had before ButtonMgr first managed it.
struct ButtonColorMes {
    // The button image's own colour and sprite ("pack/name"; empty for a plain image).
    glm::vec4 EnableColor{1.0f};
    std::string EnableSprite;
    // Its Shadow's colour, or white when it has no Shadow.
    glm::vec4 EnableShadowColor{1.0f};
};

// Static. A button is managed from its first SetButtonDisable on (it needs an Image: its target graphic
// or the image on its object); its record lives for the process. Main thread only.
class ButtonMgr {
public:
    struct Record {
        ButtonColorMes colors;
        // A record whose button was freed is stale: a new button at the same address starts afresh.
        platform::LifeWatch watch;
    };

    // The image colour of a disabled button, "#C2C2C2" (set at first use), over the neutral button sprite
    // DisableSprite when the button draws a sprite: a coloured button turns grey, not a darker green.
    static glm::vec4 DisableColor;
    static constexpr std::string_view DisableSprite = "Builtin/button";
    static std::unordered_map<const platform::Button*, Record> LogButtonColor;

    // SetButtonEnable when Enable, else SetButtonDisable.
    static void SetInteractable(platform::Button* button, bool Enable);
    // Non-interactable, grey and flat (its Shadow switched off). A button without an image cannot be
    // managed: logs "button通用设置工具错误" and changes nothing.
    static void SetButtonDisable(platform::Button* button);
    // Interactable with its recorded colours, sprite and shadow again; a button never disabled here is left
    // as it is.
    static void SetButtonEnable(platform::Button* button);

private:
    static void InitColors();
    // The live record of a managed button, recording it first when it has an image; nullptr otherwise.
    static Record* Manage(platform::Button& button);
};
