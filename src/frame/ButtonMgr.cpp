// ButtonMgr: first management of a button, and its disabled and enabled looks.
#include "frame/ButtonMgr.hpp"

#include "frame/ToolMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shadow.hpp"

// Holds zeros until InitColors runs, which is why both setters call it before anything else.
glm::vec4 ButtonMgr::DisableColor{0.0f};
std::unordered_map<const platform::Button*, ButtonMgr::Record> ButtonMgr::LogButtonColor;

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The cast yields null both for a missing target graphic and for one that is not an Image; the
// button's own object is then searched.
platform::Image* ImageOf(const platform::Button& button) {
    if (auto* image = dynamic_cast<platform::Image*>(button.TargetGraphic())) {
        return image;
    }
    return button.gameObject().GetComponent<platform::Image>();
}

}  // namespace

void ButtonMgr::InitColors() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    DisableColor = ToolMgr::Instance().HexToColor("#C2C2C2");
}

// The look is captured once, before SetButtonDisable changes anything. Later calls return the live
// record untouched, because capturing again from a greyed button would store grey as its enabled
// look.
ButtonMgr::Record* ButtonMgr::Manage(platform::Button& button) {
    auto it = LogButtonColor.find(&button);
    if (it != LogButtonColor.end()) {
        if (!it->second.watch.expired()) {
            return &it->second;
        }
        // The stale entry has to go first, since emplace below would keep it and discard the new
        // record.
        LogButtonColor.erase(it);
    }
    platform::Image* image = ImageOf(button);
    if (image == nullptr) {
        return nullptr;
    }
    Record record;
    record.colors.EnableColor = image->Color();
    if (image->GetSprite() != nullptr) {
        // For an image without a sprite the name stays empty, which tells SetButtonEnable to leave
        // the sprite alone.
        record.colors.EnableSprite = image->SpriteName();
    }
    const platform::Shadow* shadow = button.gameObject().GetComponent<platform::Shadow>();
    record.colors.EnableShadowColor = shadow != nullptr ? shadow->EffectColor() : kWhite;
    record.watch = button.Watch();
    // Only the colours set here show on a disabled button, not the button's own disabled tint.
    button.colors.disabledColor = kWhite;
    return &LogButtonColor.emplace(&button, record).first->second;
}

void ButtonMgr::SetInteractable(platform::Button* button, bool Enable) {
    if (Enable) {
        SetButtonEnable(button);
    } else {
        SetButtonDisable(button);
    }
}

void ButtonMgr::SetButtonDisable(platform::Button* button) {
    InitColors();
    // Manage must run before the changes below, as it reads the colours they overwrite.
    if (button == nullptr || Manage(*button) == nullptr) {
        platform::Log::Error("button通用设置工具错误");
        return;
    }
    button->SetInteractable(false);
    platform::Image* image = ImageOf(*button);
    image->SetColor(DisableColor);
    // A plain image stays plain: giving it the neutral sprite would leave SetButtonEnable no
    // recorded name to restore.
    if (image->GetSprite() != nullptr) {
        image->SetSprite(DisableSprite);
    }
    if (auto* shadow = button->gameObject().GetComponent<platform::Shadow>()) {
        shadow->SetEnabled(false);
    }
}

void ButtonMgr::SetButtonEnable(platform::Button* button) {
    InitColors();
    if (button == nullptr) {
        return;
    }
    // Looks the record up directly instead of through Manage, so enabling never creates one. An
    // expired record describes a freed button that had this address, so its colours are not
    // applied; the entry stays until Manage next meets the address.
    auto it = LogButtonColor.find(button);
    if (it == LogButtonColor.end() || it->second.watch.expired()) {
        return;
    }
    button->SetInteractable(true);
    const ButtonColorMes& own = it->second.colors;
    if (platform::Image* image = ImageOf(*button)) {
        image->SetColor(own.EnableColor);
        if (!own.EnableSprite.empty()) {
            image->SetSprite(own.EnableSprite);
        }
    }
    if (auto* shadow = button->gameObject().GetComponent<platform::Shadow>()) {
        shadow->SetEffectColor(own.EnableShadowColor);
        shadow->SetEnabled(true);
    }
}
