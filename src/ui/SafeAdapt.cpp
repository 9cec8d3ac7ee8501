// SafeAdapt: the shape and version checks and the one-time adaptation.
#include "ui/SafeAdapt.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/RectTransform.hpp"

#include <sys/utsname.h>

#include <charconv>

// Fits a UI rectangle to the screen in one pass at wake. Awake classifies the screen by its
// width-to-height ratio, compares that with the shape the component was set up for, and then
// scales the transform, moves the rectangle or leaves it alone. The move for tall phones also
// depends on a version number parsed from the system description that this replaceable function
// supplies. A failed uname gives an empty text, which parses to version 0.
std::function<std::string()> SafeAdapt::operatingSystem = [] {
    utsname name{};
    if (uname(&name) != 0) {
        return std::string();
    }
    return std::string(name.sysname) + " " + name.release;
};

Device SafeAdapt::GetDeviceType() {
    float ratio =
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
    // 1536 x 2048 gives 0.75 (Ipad), 1080 x 1920 gives 0.5625 (Phone) and 1080 x 2400 gives 0.45
    // (PhoneX). A ratio of exactly 0.5 is PhoneX.
    if (ratio > 0.7f) {
        return Device::Ipad;
    }
    if (ratio > 0.5f) {
        return Device::Phone;
    }
    return Device::PhoneX;
}

int SafeAdapt::ParseSdkVersion(std::string_view description) {
    size_t dash = description.find('-');
    if (dash == std::string_view::npos) {
        return 0;
    }
    // A dash at the very end leaves an empty view here, which from_chars rejects, so the result is
    // 0.
    std::string_view digits = description.substr(dash + 1, 3);
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && digits.back() == ' ') {
        digits.remove_suffix(1);
    }
    int version = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    // The whole trimmed text must be a number: "API-28 (" yields "28 " and so 28, while "5.10-rc1"
    // yields "rc1" and so 0.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return version;
}

int SafeAdapt::AndroidSDKVersion() {
    // A result of 0 is stored as well, so a description without a number is not parsed again.
    if (_sdkVersion < 0) {
        _sdkVersion = ParseSdkVersion(operatingSystem ? operatingSystem() : std::string());
    }
    return _sdkVersion;
}

void SafeAdapt::Awake() {
    device = GetDeviceType();
    platform::RectTransform* rect = gameObject().GetComponent<platform::RectTransform>();
    switch (AdaptDevice) {
        case Device::Ipad:
            if (device != Device::Ipad) {
                return;
            }
            if (isOnlyScale) {
                // The scale replaces the one from the template on all three axes, while the moves
                // below add to the present position.
                transform().SetLocalScale(glm::vec3(scale));
                return;
            }
            if (isScale) {
                transform().SetLocalScale(glm::vec3(scale));
                if (rect != nullptr) {
                    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, AdaptMoveY));
                }
            }
            return;
        case Device::PhoneX:
            // An unknown version counts as 0 and therefore as an old system, which still gets the
            // move.
            if (isOnlyScale || AndroidSDKVersion() > 27) {
                return;
            }
            if (rect == nullptr) {
                platform::Log::Error("RectTransfrom is null!");
                return;
            }
            if (device == Device::PhoneX) {
                rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, AdaptMoveY));
            }
            return;
        case Device::Phone:
            return;
    }
}

void RegisterSafeAdapt(platform::ComponentRegistry& registry) {
    registry.Register<SafeAdapt>("SafeAdapt", [](platform::TemplateFields& fields) {
        auto adapt = std::make_unique<SafeAdapt>();
        // The new object's own value is the fallback, so the defaults stay in the class
        // declaration alone.
        adapt->AdaptMoveY = fields.Get<float>("AdaptMoveY", adapt->AdaptMoveY);
        adapt->scale = fields.Get<float>("scale", adapt->scale);
        adapt->isScale = fields.Get<bool>("isScale", adapt->isScale);
        adapt->isOnlyScale = fields.Get<bool>("isOnlyScale", adapt->isOnlyScale);
        adapt->AdaptDevice = fields.Enum<Device>(
            "AdaptDevice", {{"Phone", Device::Phone}, {"PhoneX", Device::PhoneX}, {"Ipad", Device::Ipad}},
            adapt->AdaptDevice);
        return adapt;
    });
}
