// UiEventCamera: what a world-space canvas needs from the camera that shows it, as two function objects.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace platform {

// Screen points are pixels, origin top-left, y down (platform/input/Input.hpp). The functions are called
// during hit tests and layout queries; they must not change the scene. Capture the camera with its
// Watch() and return false once it is gone.
struct UiEventCamera {
    // The ray through a screen point (direction of any length, pointing into the scene).
    std::function<bool(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction)> screenPointToRay;
    // The screen point of a world point; false when it is behind the camera.
    std::function<bool(glm::vec3 world, glm::vec2& screen)> worldToScreen;

    [[nodiscard]] bool Valid() const { return screenPointToRay && worldToScreen; }
};

}  // namespace platform
