// UiFlyProxy: spread, homing and clean-up of one flying icon.
#include "scene/UiFlyProxy.hpp"

#include "frame/ObjectPool.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <utility>

// On a screen 1080 pixels high a unit is 108 pixels, so CollectSpeed 6 means 648 pixels per
// second.
float UiFlyProxy::UiUnit() {
    return static_cast<float>(platform::Screen::Height()) / 10.0f;
}

void UiFlyProxy::SetData(std::string_view name) {
    imgCoin = Util::GetChildControl<platform::Image>(gameObject(), "imgIcon");
    Util::SetSprite(imgCoin, name, "UI", false);
    canCollect = false;
    gameObject().SetActive(true);
}

void UiFlyProxy::Spawn(glm::vec3 spawn, glm::vec3 target, float r, std::function<void()> callback,
                       glm::vec2 size) {
    CollectAct = std::move(callback);
    platform::Transform& tr = transform();
    tr.SetPosition(spawn);
    spawnPos = spawn;
    targetPos = target;
    StartScale = size.x;
    LastScale = size.y;
    tr.SetLocalScale(glm::vec3(0.0f));

    // Drawn whether or not the burst is shown, so the shared generator runs the same with reduced motion.
    const float theta = glm::radians(static_cast<float>(ToolMgr::Instance().Range(0, 360)));
    const float radius = r * UiUnit();
    // Angle 0 points straight up and 90 degrees to the left: with radius 81 the offsets are (0,
    // 81) and (-81, 0).
    flyPos = spawn + glm::vec3(-radius * glm::sin(theta), radius * glm::cos(theta), 0.0f);
    if (SettingsMgr::Instance().ReduceMotion()) {
        // No burst: the icon appears at its size and slides straight to its target.
        m_scaleTween.Kill();
        tweener.Kill();
        tr.SetLocalScale(glm::vec3(StartScale));
        canCollect = true;
        Collect();
        return;
    }

    m_scaleTween.Kill();
    // Growth takes 0.6 s, but a spread of radius 0.75 at speed 1.5 takes only 0.5 s; Collect then
    // cuts the growth short and the homing flight sets the scale.
    m_scaleTween = platform::TweenScale(tr, StartScale, 0.6f);
    tweener.Kill();
    tweener = platform::TweenMove(tr, flyPos, SpreadSpeed * UiUnit())
                  .SetSpeedBased()
                  .SetEase(platform::Ease::OutQuad)
                  .OnComplete([this] {
                      canCollect = true;
                      Collect();
                  });
}

void UiFlyProxy::Collect() {
    // Spawn raises the flag right before its own call and it drops again below, so a call during
    // the spread or the homing flight changes nothing.
    if (!canCollect) {
        return;
    }
    canCollect = false;
    tweener.Kill();
    m_scaleTween.Kill();
    platform::Transform& tr = transform();
    const float speed =
        CollectSpeed * UiUnit() * (SettingsMgr::Instance().ReduceMotion() ? ReducedMotionSpeedUp : 1.0f);
    // The tween is speed based, so its length is worked out here for the scale: 1296 pixels at 648
    // per second give 2 s, and after 1 s a scale going from 1.0 to 0.3 stands at 0.65.
    m_needTime = glm::distance(tr.Position(), targetPos) / speed;
    m_timer = 0.0f;
    tweener = platform::TweenMove(tr, targetPos, speed)
                  .SetSpeedBased()
                  .SetEase(platform::Ease::OutQuad)
                  .OnUpdate([this] {
                      m_timer += platform::Time::DeltaTime();
                      // An icon already at its target has a flight time of 0; taking the end scale
                      // then avoids dividing by zero.
                      const float t = m_needTime > 0.0f ? glm::clamp(m_timer / m_needTime, 0.0f, 1.0f) : 1.0f;
                      transform().SetLocalScale(glm::vec3(glm::mix(StartScale, LastScale, t)));
                  })
                  .OnComplete([this] { ClearData(); });
}

void UiFlyProxy::ClearData() {
    // Taken out first so that the arrival runs once, whatever the callback does.
    std::function<void()> act = std::move(CollectAct);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    CollectAct = nullptr;
    if (act) {
        act();
    }
    tweener.Kill();
    m_scaleTween.Kill();
    canCollect = false;
    // Recycling comes last: once pooled, the icon may be taken by another effect, so nothing here
    // may touch it afterwards.
    ObjectPool::Instance().Recycle(gameObject(), false);
}

void UiFlyProxy::PointerEnter(const platform::PointerEventData& eventData) {
    (void)eventData;
    platform::Log::Info("截胡点击");
    Collect();
}
