// UiFlyProxy: one flying icon: it spreads out from its start point, then homes in on its target and runs
// its callback on arrival.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace platform {
class Image;
}  // namespace platform

// On the "UIFly" template (ShowFlyEffectMgr adds it when missing). Positions are world positions of the
// UI (canvas pixels); the icon returns itself to the object pool when it is cleared. A pointer passing
// over an icon that is a raycast target catches it early (PointerEnter).
class UiFlyProxy : public platform::Cloneable<UiFlyProxy>, public platform::PointerEnterHandler {
public:
    static constexpr std::string_view TypeName = "UIFLyProxy";
    // Spread and homing speeds, units (see UiUnit) per second.
    static constexpr float SpreadSpeed = 1.5f;
    static constexpr float CollectSpeed = 6.0f;
    // With reduced motion there is no burst and the slide to the target is this much faster.
    static constexpr float ReducedMotionSpeedUp = 3.0f;
    // Effect distances and speeds are in units of a tenth of the screen height: the interface's world
    // space is screen pixels, so one unit is Screen::Height() / 10 of them.
    [[nodiscard]] static float UiUnit();

    platform::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f};
    glm::vec3 flyPos{0.0f};
    glm::vec3 targetPos{0.0f};
    platform::Tween tweener;
    bool canCollect = false;
    float StartScale = 1.0f;
    float LastScale = 1.0f;
    std::function<void()> CollectAct;

    UiFlyProxy() = default;
    // Copies nothing but the component settings: a copy is an idle icon.
    UiFlyProxy(const UiFlyProxy& other) : platform::Cloneable<UiFlyProxy>(other) {}

    // Shows the named sprite of atlas "UI" on "imgIcon" and activates the icon.
    void SetData(std::string_view name);
    // Starts the spread from spawn to a random point on a circle of radius r; size is (StartScale,
    // LastScale).
    void Spawn(glm::vec3 spawn, glm::vec3 target, float r, std::function<void()> callback, glm::vec2 size);
    // Only in the instant between the end of the spread and the homing flight: starts homing.
    void Collect();
    // Runs CollectAct, kills the tween and returns the icon to the pool.
    void ClearData();
    // The template's pointer-enter trigger: an early catch.
    void PointerEnter(const platform::PointerEventData& eventData);
    void OnPointerEnter(platform::PointerEventData& eventData) override { PointerEnter(eventData); }

private:
    platform::Tween m_scaleTween;
    float m_needTime = 0.0f;
    float m_timer = 0.0f;
};
