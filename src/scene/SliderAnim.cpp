// SliderAnim: the fill easing.
#include "scene/SliderAnim.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Image.hpp"

#include <glm/common.hpp>

SliderAnim::SliderAnim(platform::Image* image) : slider(image) {}

void SliderAnim::SetProcess(float process) {
    V = 0.0f;
    GoalProcess = process;
}

void SliderAnim::Update() {
    platform::Image* bar = slider.Get();
    if (bar == nullptr) {
        return;
    }
    const float fill = bar->FillAmount();
    if (fill == GoalProcess) {
        return;
    }
    V += platform::Time::DeltaTime();
    const float t = glm::clamp(V, 0.0f, 1.0f);
    // At the end of the second the goal itself, not a rounding error away from it.
    bar->SetFillAmount(t >= 1.0f ? GoalProcess : glm::mix(fill, GoalProcess, t));
}
