// UiCameraBridge: a world-space canvas's event camera made from a scene Camera.
#pragma once

#include "platform/ui/UiEventCamera.hpp"

namespace platform {

class Camera;

// Screen points through the camera (Camera::ScreenPointToRay / WorldToScreenPoint). Holds the camera by
// its liveness watch: once the camera is freed the functions report false.
[[nodiscard]] UiEventCamera MakeUiEventCamera(const Camera& camera);

}  // namespace platform
