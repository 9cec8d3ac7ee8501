// RenderComponents: registers the renderer's template component types ("MeshRenderer", "SpriteRenderer",
// "Billboard", "TextRenderer") with a component registry.
#pragma once

namespace platform {

class ComponentRegistry;

// Called once at start-up with the platform's other types, before any template is loaded.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
