// ShowFlyEffectMgr: bursts of icons that fly across the user interface and run a callback on arrival.
#pragma once

#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace platform {
class Camera;
class RectTransform;
class Transform;
}  // namespace platform

// A plain singleton. Icons come from the pooled "UIFly" template and carry a UiFlyProxy.
class ShowFlyEffectMgr : public Singleton<ShowFlyEffectMgr> {
public:
    // Spread radius of a burst, UI world units.
    static constexpr float BurstRadius = 0.75f;

    // The UI camera that maps screen points onto the canvas, registered by the UI root when it wakes.
    // Borrowed; unset (or dead) means the canvas's own mapping.
    platform::Watched<platform::Camera> registeredUiCamera;

    // count icons from start to final (UI world positions) under winTrans; callBack runs once per icon,
    // when that icon arrives.
    void ShowFlyEffect(platform::Transform& winTrans, glm::vec3 start, glm::vec3 final, int count,
                       std::string_view iconName, float StartSize, float OverSize,
                       std::function<void()> callBack);
    // One icon from a point of the 3D scene to a UI object (target): it starts on screen where worldPos
    // shows and is parented under the target's grandparent.
    void ShowFlyEffect_world2UI(glm::vec3 worldPos, std::string_view iconName, platform::Transform& target,
                                float StartSize, float OverSize, std::function<void()> callBack,
                                float radius);
    // Screen point (pixels, top-left origin) of a world position under the camera.
    glm::vec2 world2Scene(const platform::Camera& camera, glm::vec3 worldPos);
    // A screen point as a local point of rect, through the UI camera (nullptr: the canvas's own mapping).
    glm::vec2 Scene2UI(platform::RectTransform& rect, glm::vec2 screenPos, platform::Camera* uiCamera);

private:
    friend class Singleton<ShowFlyEffectMgr>;
    ShowFlyEffectMgr() = default;
};
