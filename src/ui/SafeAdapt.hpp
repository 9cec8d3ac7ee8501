// SafeAdapt: fits one UI rectangle to the screen's shape (tablet-like screens scale it down; tall phones
// on old systems move it), once, when it wakes.
#pragma once

#include "platform/core/Component.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class ComponentRegistry;
}

enum class Device : int32_t {
    Phone = 0,
    PhoneX = 1,
    Ipad = 2,
};

// Template type "SafeAdapt", every field optional (construction values below):
//   {"type": "SafeAdapt", "AdaptMoveY": -88, "scale": 0.75, "isScale": true, "isOnlyScale": true,
//    "AdaptDevice": "Phone" | "PhoneX" | "Ipad"}
class SafeAdapt : public platform::Cloneable<SafeAdapt> {
public:
    // The platform version, -1 until read.
    int _sdkVersion = -1;
    // The shape detected when it woke.
    Device device = Device::Phone;
    // Canvas units the rectangle moves up (positive) or down.
    float AdaptMoveY = -88.0f;
    float scale = 0.75f;
    bool isScale = true;
    bool isOnlyScale = true;
    // The shape this component adapts for.
    Device AdaptDevice = Device::Ipad;

    // The operating system's description text the platform version is read from. Tests put their own
    // function here; by default it is the kernel's name and release.
    static std::function<std::string()> operatingSystem;

    // Width over height of the screen: above 0.7 Ipad, above 0.5 Phone, else PhoneX.
    [[nodiscard]] static Device GetDeviceType();
    // The number in the three characters after the first "-" of the operating system's description
    // ("API-28 ..." gives 28), read once; 0 when there is none.
    int AndroidSDKVersion();
    // The same rule on a given description.
    [[nodiscard]] static int ParseSdkVersion(std::string_view description);

protected:
    void Awake() override;
};

void RegisterSafeAdapt(platform::ComponentRegistry& registry);
