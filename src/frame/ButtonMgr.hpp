// ButtonMgr: greys buttons out and back, remembering each managed button's own colours.
#pragma once

#include "platform/core/Lifetime.hpp"

#include <glm/vec4.hpp>

#include <unordered_map>

namespace platform {
class Button;
}

// The colours a button had before ButtonMgr first managed it.
struct ButtonColorMes {
    // The button image's own colour.
    glm::vec4 EnableColor{1.0f};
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

    // The image colour and shadow colour of a disabled button, "#C2C2C2" and "#808080" (set at first use).
    static glm::vec4 DisableColor;
    static glm::vec4 DisableShadowColor;
    static std::unordered_map<const platform::Button*, Record> LogButtonColor;

    // SetButtonEnable when Enable, else SetButtonDisable.
    static void SetInterable(platform::Button* button, bool Enable);
    // Non-interactable with the disabled colours. A button without an image cannot be managed: logs
    // "button通用设置工具错误" and changes nothing.
    static void SetButtonDisable(platform::Button* button);
    // Interactable with its recorded colours again; a button never disabled here is left as it is.
    static void SetButtonEnable(platform::Button* button);

private:
    static void InitColors();
    // The live record of a managed button, recording it first when it has an image; nullptr otherwise.
    static Record* Manage(platform::Button& button);
};
