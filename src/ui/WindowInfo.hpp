// WindowInfo: one window's settings, authored on its template and only read by code.
#pragma once

#include "platform/core/Component.hpp"
#include "ui/WindowType.hpp"

#include <glm/vec3.hpp>

namespace platform {
class ComponentRegistry;
}

// Sits on the root object of a window template, beside the window component.
//
// Template type "WindowInfo", every field optional (defaults below):
//   {"type": "WindowInfo", "windowType": "Normal" | "Modal" | "Tips" | "System",
//    "openAnimType" / "closeAnimType": "None" | "Position" | "Scale" | "Alpha" | "ScaleAndAlpha" | "Custom",
//    "animTime": 0.3, "closeOnEmpty": false, "mask": false, "defaultPos": [0, 0, 0],
//    "openPos": [0, 0, 0], "group": 0}
class WindowInfo : public platform::Cloneable<WindowInfo> {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    // Seconds of the open and of the close animation (real time).
    float animTime = 0.3f;
    // A full-window catcher behind the content closes the window when tapped.
    bool closeOnEmpty = false;
    // The shared dimming mask is shown behind the window while it is open.
    bool mask = false;
    // Local position off screen that Position animations start from (open) and go to (close).
    glm::vec3 defaultPos{0.0f};
    // Local position of the open window.
    glm::vec3 openPos{0.0f};
    // Opening a window of a non-zero group closes the other open windows of that group.
    int group = 0;
};

void RegisterWindowInfo(platform::ComponentRegistry& registry);
