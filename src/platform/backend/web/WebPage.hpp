// WebPage: what the browser build's entry asks of the page around it (browser build only): the query
// string, the clock, the frame loop on animation frames, and the page script's hooks. No emscripten
// types in this header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::web {

// A whole number from the page's query string (?seed=5); nothing when absent or not a number.
[[nodiscard]] std::optional<uint64_t> QueryNumber(const char* name);
// A text from the page's query string (?autoplay=tap); nothing when absent.
[[nodiscard]] std::optional<std::string> QueryText(const char* name);
// The page's media query matches ("(prefers-reduced-motion: reduce)").
[[nodiscard]] bool MediaMatches(const char* query);
// A short vibration of the device, where the browser offers one (navigator.vibrate).
void Vibrate(int milliseconds);
// Milliseconds since the page began loading.
[[nodiscard]] double NowMs();
// Calls frame on every animation frame of the browser from now on; returns at once.
void RunLoop(void (*frame)());
void StopLoop();
// The page script's hooks (index.html and pre.js): the main screen is up; the game cannot start
// (what: "webgl2"); copy the data folder back to IndexedDB.
void PageReady(double ms);
void PageFailed(const char* what);
void StoreDataFolder();

}  // namespace platform::web
