// UiCameraBridge: adapts the camera's conversions to the UI's event-camera functions.
#include "platform/ui/UiCameraBridge.hpp"

#include "platform/camera/Camera.hpp"

namespace platform {

// Wraps a camera in two function objects that hold a plain pointer and a liveness watch, so each
// must check the watch before it touches the pointer.
UiEventCamera MakeUiEventCamera(const Camera& camera) {
    const Camera* target = &camera;
    LifeWatch watch = camera.Watch();
    UiEventCamera result;
    result.screenPointToRay = [target, watch](glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) {
        if (watch.expired()) {
            return false;
        }
        Ray ray = target->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
        return true;
    };
    result.worldToScreen = [target, watch](glm::vec3 world, glm::vec2& screen) {
        if (watch.expired()) {
            return false;
        }
        glm::vec3 point = target->WorldToScreenPoint(world);
        screen = {point.x, point.y};
        // The screen point is already written when this returns false, so callers must go by the
        // result.
        return point.z > 0.0f;
    };
    return result;
}

}  // namespace platform
