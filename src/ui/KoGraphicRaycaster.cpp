// KoGraphicRaycaster: the front-most-only raycast and its event camera.
#include "ui/KoGraphicRaycaster.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <glm/geometric.hpp>

// Finds the graphic drawn in front at a screen point and reports that one hit or none. Raycast
// walks the canvas's draw list from its end and, on a world canvas, asks EventCamera for the
// camera whose far plane limits what can be hit. SetTargetCamera and EventCamera share
// m_cameraTaken, which records that a camera was chosen, even a null one.
KoGraphicRaycaster::~KoGraphicRaycaster() = default;

void KoGraphicRaycaster::SetTargetCamera(platform::Camera* camera) {
    TargetCamera = camera;
    m_cameraTaken = true;
}

platform::Camera* KoGraphicRaycaster::EventCamera() {
    // The flag decides, not the pointer: after SetTargetCamera(nullptr) the main camera is not
    // taken, and Raycast skips the far plane test.
    if (!m_cameraTaken) {
        platform::Canvas* canvas = GetCanvas();
        SetTargetCamera(canvas != nullptr && !canvas->IsScreenSpace() ? platform::Camera::Main() : nullptr);
    }
    return TargetCamera.Get();
}

bool KoGraphicRaycaster::BeyondFarPlane(const platform::Graphic& graphic,
                                        const platform::Camera& camera) const {
    // Distance along the view direction only: with farClip 100, a graphic 90 ahead and 80 to the
    // side has depth 90 and is kept.
    float depth = glm::dot(graphic.transform().Position() - camera.Position(), camera.Forward());
    return depth > camera.farClip;
}

void KoGraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<platform::UiRaycastHit>& out) {
    platform::Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    platform::Camera* camera = canvas->IsScreenSpace() ? nullptr : EventCamera();
    const platform::UiDrawList& list = canvas->DrawList();
    // Back to front in the list: the first that passes from the end is the front-most.
    for (size_t i = list.items.size(); i-- > 0;) {
        const platform::UiDrawItem& item = list.items[i];
        if (item.graphic->Depth() == -1 || !HitTest(list, item, *canvas, screenPoint)) {
            continue;
        }
        if (camera != nullptr && BeyondFarPlane(*item.graphic, *camera)) {
            continue;
        }
        out.push_back({item.graphic, canvas, canvas->sortOrder, static_cast<int>(i), screenPoint});
        return;
    }
}

void RegisterKoGraphicRaycaster(platform::ComponentRegistry& registry) {
    registry.Register<KoGraphicRaycaster>("KoGraphicRaycaster");
}
