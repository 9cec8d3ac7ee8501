// Boot: the start-up steps every kind of run shares (desktop window, headless, browser).
#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
struct Settings;
}  // namespace platform

// Once the settings are installed and the data folder is set (and, on the desktop, checked and locked):
// the preferences from that folder (read-only with settings.readOnly), then the asset root, the random seed,
// the font metrics every kind of run lays text out with, every component type and the frame-rate label
// choice. Returns why the preferences cannot be used (the caller decides whether that stops the start;
// nothing after it is done then), else "".
[[nodiscard]] std::string BootGameProcess(const platform::Settings& settings);

// The start scene (Launch::CreateStartScene) with a report on its entry object: on the first frame after
// the one in which Launch ran its start-up, when the main screen has been shown and takes input, it
// logs "main screen ready after N ms" once, N = elapsedMs(), and then calls onReady(N) when given; one
// frame later it calls aFrameLater when given. The line is tagged as logged from the caller's file (the
// app's entry), where the clock is chosen.
void BootStartScene(platform::Engine& engine, std::function<double()> elapsedMs,
                    std::function<void(double)> onReady = {}, std::function<void()> aFrameLater = {},
                    const char* caller = __builtin_FILE());
