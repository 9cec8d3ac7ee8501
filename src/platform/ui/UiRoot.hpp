// UiRoot: builds the UI root canvas with its four panels, drawn Normal, Modal, Tips, System.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Scene;
class Transform;

// Panel names in draw order (later panels draw over earlier ones and get taps first). The game's UI
// root finds them by these child names.
inline constexpr std::array<std::string_view, 4> kUiPanelNames{"NormalPanel", "ModalPanel", "TipsPanel",
                                                               "SystemPanel"};

// A new object (under parent, or a new root) carrying a screen-overlay Canvas (1080x1920 reference,
// Expand), a GraphicRaycaster and the four panels as full-stretch children in order.
GameObject& CreateUiRoot(Scene& scene, std::string name = "UIRoot", Transform* parent = nullptr,
                         int sortOrder = 0);

// Makes sure a canvas object has the four panels: missing ones are created full-stretch, and all four are
// moved to the end of its children in draw order (other children stay before them, drawn behind).
void EnsureUiPanels(GameObject& root);

}  // namespace platform
