// The window framework's enumerations: the panel a window lives in, its open and close animations, and
// the state of a pooled dimming mask.
#pragma once

#include <cstdint>

// Which panel of the UI root holds the window; later panels draw over earlier ones.
enum class WindowType : int32_t {
    Normal = 0,  // "NormalPanel"
    Modal = 1,   // "ModalPanel"
    Tips = 2,    // "TipsPanel"
    System = 3,  // "SystemPanel"
};

// Used for both the open and the close animation.
enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,  // not supported: logged, behaves like None
};

enum class UIMaskState : int32_t {
    None = 0,  // free in the pool
    Use = 1,   // shown behind a window
};
