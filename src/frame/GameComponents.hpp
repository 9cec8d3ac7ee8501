// GameComponents: every game component type that templates and the app may name.
#pragma once

namespace platform {
class ComponentRegistry;
}

// The windows, the main window and top bar, the level windows, the scene and the effects, and the
// frame's own types. Call once at start-up, after the engine's own types and before any template loads.
void RegisterGameComponents(platform::ComponentRegistry& registry);
