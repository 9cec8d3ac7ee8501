// WebPage: the emscripten calls behind the browser build's entry.
#include "platform/backend/web/WebPage.hpp"

#include <emscripten/emscripten.h>

#include <array>

namespace platform::web {

std::optional<uint64_t> QueryNumber(const char* name) {
    // clang-format off
    double value = EM_ASM_DOUBLE({
        var found = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        return found === null || !/^[0-9]+$/.test(found) ? -1 : Number(found);
    }, name);
    // clang-format on
    return value < 0 ? std::nullopt : std::optional<uint64_t>(static_cast<uint64_t>(value));
}

std::optional<std::string> QueryText(const char* name) {
    std::array<char, 64> text{};
    // clang-format off
    const int found = EM_ASM_INT({
        var found = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        if (found === null) return 0;
        stringToUTF8(found, $1, $2);
        return 1;
    }, name, text.data(), static_cast<int>(text.size()));
    // clang-format on
    if (found == 0) {
        return std::nullopt;
    }
    return std::string(text.data());
}

bool MediaMatches(const char* query) {
    // clang-format off
    return EM_ASM_INT({
        return window.matchMedia && window.matchMedia(UTF8ToString($0)).matches ? 1 : 0;
    }, query) != 0;
    // clang-format on
}

void Vibrate(int milliseconds) {
    // clang-format off
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
    // clang-format on
}

double NowMs() {
    return emscripten_get_now();
}

void RunLoop(void (*frame)()) {
    // 0: the browser's animation frames pace the loop; false: return, the page keeps running.
    emscripten_set_main_loop(frame, 0, false);
}

void StopLoop() {
    emscripten_cancel_main_loop();
}

void PageReady(double ms) {
    // clang-format off
    EM_ASM({ if (Module['platefulReady']) Module['platefulReady']($0); }, ms);
    // clang-format on
}

void PageFailed(const char* what) {
    // clang-format off
    EM_ASM({ if (Module['platefulFailed']) Module['platefulFailed'](UTF8ToString($0)); }, what);
    // clang-format on
}

void StoreDataFolder() {
    EM_ASM({ Module['platefulSync'](); });
}

}  // namespace platform::web
