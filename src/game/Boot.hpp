// Boot: the start-up steps every kind of run shares (desktop window, headless, browser).
#pragma once

#include <functional>

namespace platform {
class Engine;
struct Settings;
}  // namespace platform

// Once the settings are installed and the data folder is set (and, on the desktop, locked): the
// preferences from that folder, the asset roots (the settings' and the generated one), the random seed, the
// font metrics both kinds of run lay text out with, every component type, and the frame-rate label choice.
void BootGameProcess(const platform::Settings& settings);

// The start scene (Launch::CreateStartScene) with a report on its entry object: on the first frame after
// the one in which Launch ran its start-up, when the main screen has been shown and takes input, it
// logs "main screen ready after N ms" once, N = elapsedMs(), and then calls onReady(N) when given. The
// line is tagged as logged from the caller's file (the app's entry), where the clock is chosen.
void BootStartScene(platform::Engine& engine, std::function<double()> elapsedMs,
                    std::function<void(double)> onReady = {}, const char* caller = __builtin_FILE());
