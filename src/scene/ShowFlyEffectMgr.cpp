// ShowFlyEffectMgr: icon bursts in the interface and icons from the 3D scene to the interface.
#include "scene/ShowFlyEffectMgr.hpp"

#include "frame/ObjectPool.hpp"
#include "frame/Util.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scene/UiFlyProxy.hpp"

#include <fmt/format.h>

#include <utility>

namespace {

constexpr std::string_view kFlyTemplate = "UIFly";

// A pooled icon with its proxy, or nullptr when the template is missing (the pool logs it).
UiFlyProxy* TakeIcon() {
    platform::GameObject* icon = ObjectPool::Instance().Get(kFlyTemplate, false);
    if (icon == nullptr) {
        return nullptr;
    }
    return &Util::AddMissingComponent<UiFlyProxy>(*icon);
}

std::string VecText(glm::vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

void ShowFlyEffectMgr::ShowFlyEffect(platform::Transform& winTrans, glm::vec3 start, glm::vec3 final,
                                     int count, std::string_view iconName, float StartSize, float OverSize,
                                     std::function<void()> callBack) {
    // Shared by the icons of this burst: each arrival runs it once.
    auto shared = std::make_shared<std::function<void()>>(std::move(callBack));
    for (int i = 0; i < count; ++i) {
        UiFlyProxy* proxy = TakeIcon();
        if (proxy == nullptr) {
            return;
        }
        proxy->transform().SetParent(&winTrans, true);
        proxy->SetData(iconName);
        proxy->Spawn(
            start, final, BurstRadius,
            [shared] {
                if (*shared) {
                    (*shared)();
                }
            },
            glm::vec2(StartSize, OverSize));
    }
}

void ShowFlyEffectMgr::ShowFlyEffect_world2UI(glm::vec3 worldPos, std::string_view iconName,
                                              platform::Transform& target, float StartSize, float OverSize,
                                              std::function<void()> callBack, float radius) {
    platform::Transform* area = target.Parent() != nullptr ? target.Parent()->Parent() : nullptr;
    auto* areaRect = area != nullptr ? area->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    platform::Camera* mainCamera = platform::Camera::Main();
    UiFlyProxy* proxy = TakeIcon();
    if (proxy == nullptr) {
        return;
    }
    if (areaRect == nullptr || mainCamera == nullptr) {
        // Nowhere to fly from or to: the arrival still happens, at once.
        platform::Log::Warning("ShowFlyEffect_world2UI: no target area or main camera");
        proxy->CollectAct = std::move(callBack);
        proxy->ClearData();
        return;
    }
    platform::Transform& icon = proxy->transform();
    icon.SetParent(area, true);
    const glm::vec2 screen = world2Scene(*mainCamera, worldPos);
    platform::Camera* camera = registeredUiCameraWatch.expired() ? nullptr : registeredUiCamera;
    const glm::vec2 local = Scene2UI(*areaRect, screen, camera);
    icon.SetLocalPosition(glm::vec3(local.x, local.y, 0.0f));
    icon.SetParent(area, true);

    const glm::vec3 start = icon.Position();
    const glm::vec3 end = target.Position();
    platform::Log::Debug("posinScene:{0};;uipos:{1};;;startPos{2}", VecText(glm::vec3(screen, 0.0f)),
                         fmt::format("({:.2f}, {:.2f})", local.x, local.y), VecText(start));
    proxy->SetData(iconName);
    proxy->Spawn(start, end, radius, std::move(callBack), glm::vec2(StartSize, OverSize));
}

glm::vec2 ShowFlyEffectMgr::world2Scene(const platform::Camera& camera, glm::vec3 worldPos) {
    return glm::vec2(camera.WorldToScreenPoint(worldPos));
}

glm::vec2 ShowFlyEffectMgr::Scene2UI(platform::RectTransform& rect, glm::vec2 screenPos,
                                     platform::Camera* uiCamera) {
    glm::vec3 world;
    if (uiCamera != nullptr) {
        // The UI camera looks at the canvas plane (z = 0) from its own z.
        const float depth = uiCamera->transform().Position().z;
        world = uiCamera->ScreenToWorldPoint(glm::vec3(screenPos, depth));
    } else {
        // Screen canvases put screen pixels in world space with the origin at the bottom left.
        world = glm::vec3(screenPos.x, static_cast<float>(platform::Screen::Height()) - screenPos.y, 0.0f);
    }
    const glm::vec3 local = rect.transform().InverseTransformPoint(world);
    return glm::vec2(local);
}
