// KoGraphicRaycaster: the game's UI hit test: the standard graphic test, reporting only the front-most
// graphic of its canvas.
#pragma once

#include "platform/core/Watched.hpp"
#include "platform/ui/GraphicRaycaster.hpp"

namespace platform {
class Camera;
class ComponentRegistry;
}  // namespace platform

// Put it on a root canvas in place of a GraphicRaycaster. Of the canvas's graphics under the point that
// pass GraphicRaycaster::HitTest (raycast target, active, not under a group that stops raycasts, inside
// its clip and its rectangle, accepted by its own hit filter), only the one drawn in front is reported,
// so the graphics behind it get nothing. Nothing physical blocks it.
//
// TargetCamera is its event camera. Screen canvases need none; a world canvas without one takes the main
// camera at its first raycast, and its graphics beyond that camera's far plane are not hit.
//
// Template type "KoGraphicRaycaster" (no fields).
class KoGraphicRaycaster : public platform::Cloneable<KoGraphicRaycaster, platform::GraphicRaycaster> {
public:
    platform::Watched<platform::Camera> TargetCamera;

    KoGraphicRaycaster() = default;
    // The camera is not copied.
    KoGraphicRaycaster(const KoGraphicRaycaster& other)
        : platform::Cloneable<KoGraphicRaycaster, platform::GraphicRaycaster>(other) {}
    ~KoGraphicRaycaster() override;

    void SetTargetCamera(platform::Camera* camera);

    void Raycast(glm::vec2 screenPoint, std::vector<platform::UiRaycastHit>& out) override;

private:
    // The camera, once checked for being alive; takes the default on the first call.
    platform::Camera* EventCamera();
    [[nodiscard]] bool BeyondFarPlane(const platform::Graphic& graphic, const platform::Camera& camera) const;

    bool m_cameraTaken = false;
};

void RegisterKoGraphicRaycaster(platform::ComponentRegistry& registry);
