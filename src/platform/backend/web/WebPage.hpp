// WebPage: what the browser build's entry asks of the page around it (browser build only): the query
// string, the clock, the frame loop on animation frames, and the page script's hooks. No emscripten
// types in this header.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::web {

// A whole number from the page's query string (?seed=5); nothing when absent or not a number.
[[nodiscard]] std::optional<uint64_t> QueryNumber(const char* name);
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
