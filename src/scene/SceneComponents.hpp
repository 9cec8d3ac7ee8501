// SceneComponents: the template component types of the level scene.
#pragma once

namespace platform {
class ComponentRegistry;
}  // namespace platform

// The plate slot proxy ("ClickDataProxy"). Call once at start-up, after the platform's own types and
// before the plate, grid and fruit templates load.
void RegisterSceneComponents(platform::ComponentRegistry& registry);
