// The engine's own component types, registered with the template registry once at start-up.
#pragma once

namespace platform {

class ComponentRegistry;

// Cameras, colliders, animators, particles, the UI toolkit, renderers and sound sources; the game registers
// its own types after this.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
