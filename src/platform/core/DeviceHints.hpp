// DeviceHints: what the system says about the player's wishes (less motion, more contrast) and the
// device's vibration motor.
#pragma once

#include <optional>

namespace platform {

// In the browser the page's media queries answer ("prefers-reduced-motion: reduce", "prefers-contrast:
// more") and navigator.vibrate vibrates; a desktop build asks for nothing and has no motor. Tests set
// the answers with Override. Main thread only.
struct DeviceHints {
    bool reducedMotion = false;  // the system asks for less motion
    bool moreContrast = false;   // the system asks for more contrast
    bool canVibrate = false;     // this build can vibrate the device

    // The system's answers, or the override while one is set.
    [[nodiscard]] static DeviceHints Current();
    static void Override(std::optional<DeviceHints> hints);

    // A short pulse of the motor, where there is one (counted either way).
    static void Vibrate(int milliseconds);
    // Pulses asked for since start-up (tests and logs).
    [[nodiscard]] static int Pulses();
};

}  // namespace platform
