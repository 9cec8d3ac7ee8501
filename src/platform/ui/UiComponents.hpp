// UiComponents: registers every UI component type with a template registry.
#pragma once

namespace platform {

class ComponentRegistry;

// "RectTransform" (the "rect" member of template objects), "Canvas", "GraphicRaycaster", "CanvasGroup",
// "RectMask", "Image", "Text", "Shadow", "CustomMeshGraphic", "Button", "PointerTrigger", "DragTrigger",
// "ScrollRect", "RecyclingList". Call once at start-up, before the game registers its own types.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform
