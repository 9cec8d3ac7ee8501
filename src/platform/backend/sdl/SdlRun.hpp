// SdlRun: a whole window run of the engine (window, sound, frames, optional screenshot) for the app.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Engine;
struct Settings;

// Opens the window (settings.screenSize, settings.fullscreen), calls populate once with the engine so the
// app can register types and create its entry object, runs settings.frames frames (0: until quit; the
// sound device opens after the first) held to settings.fpsCap (60 when unset), prints the frame statistics
// line when settings.frameStats asks for it, writes settings.screenshot of the last frame when one is asked
// for, delivers the quit and closes everything. Returns the process exit code: 0, or 1 when no window could
// be made (logged, and told in a message box with the reason) or the screenshot could not be written
// (logged).
int RunWindowed(const Settings& settings, const std::function<void(Engine&)>& populate = {});

// A message box with one OK button, for a window run that cannot start; nothing (logged) when the
// desktop cannot show one.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace platform
