// EffectComponents: registers the template component types of the scene effects.
#pragma once

namespace platform {
class ComponentRegistry;
}

// "UIFLyProxy", "RecycleProxy", "RotateProxy", "SimulateCollider". Call once at start-up, after the
// engine's own types.
void RegisterEffectComponents(platform::ComponentRegistry& registry);
