// SdlWindowIcon: the window's icon from a PNG file (the taskbar, the window switcher, X11's _NET_WM_ICON).
#pragma once

#include <filesystem>

struct SDL_Window;

namespace platform {

// False (logged as a warning) when the file cannot be read as a PNG.
bool SetWindowIconFromPng(SDL_Window* window, const std::filesystem::path& png);

}  // namespace platform
