// ScreenLocator: where on the screen a window's control or a board slot is, for a player's finger.
#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace autoplay {

// The centre, in screen pixels, of the control at path under the named window (WindowMgr's class
// name). Nothing when the window is not open, the control is missing or hidden, or lies off screen.
std::optional<glm::vec2> UiPoint(std::string_view window, std::string_view path);
// The control exists, is shown, and its button (if any) takes taps.
bool UiTappable(std::string_view window, std::string_view path);
// The window exists and is open.
bool WindowOpen(std::string_view window);

// A point near the slot anchor of a board plate whose ray through the main camera meets that slot in the
// game's own hit test. Nothing when the scene has no such plate view or camera, or no point near it hits
// the slot. Cached per slot until the camera, the screen size or the plate's layout changes (a cached
// point is checked with one ray before it is used).
std::optional<glm::vec2> SlotPoint(int plate, int slot);

}  // namespace autoplay
