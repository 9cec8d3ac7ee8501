// DeviceHints: the page's media queries and vibration in the browser; nothing on a desktop.
#include "platform/core/DeviceHints.hpp"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/WebPage.hpp"
#endif

namespace platform {
namespace {

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation; empty means no override.
std::optional<DeviceHints>& Overridden() {
    static std::optional<DeviceHints> hints;
    return hints;
}

int g_pulses = 0;

}  // namespace

DeviceHints DeviceHints::Current() {
    // An override replaces the answers whole: a field left at its default reads false, whatever
    // the page would say.
    if (Overridden()) {
        return *Overridden();
    }
    DeviceHints hints;
#if defined(__EMSCRIPTEN__)
    hints.reducedMotion = web::MediaMatches("(prefers-reduced-motion: reduce)");
    hints.moreContrast = web::MediaMatches("(prefers-contrast: more)");
    hints.canVibrate = true;
#endif
    return hints;
}

void DeviceHints::Override(std::optional<DeviceHints> hints) {
    Overridden() = hints;
}

void DeviceHints::Vibrate(int milliseconds) {
    // Counted before the override check, so a pulse asked for under an override still shows in
    // Pulses() though the motor stays still.
    ++g_pulses;
#if defined(__EMSCRIPTEN__)
    if (!Overridden()) {
        web::Vibrate(milliseconds);
    }
#else
    (void)milliseconds;
#endif
}

int DeviceHints::Pulses() {
    return g_pulses;
}

}  // namespace platform
