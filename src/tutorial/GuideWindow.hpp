// GuideWindow: the tutorial's overlay: the dim layer with its hole, the full-screen blocker and the
// pointing hand with its pulsing tap ring.
#pragma once

#include "platform/core/Watched.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace platform {
class Animator;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class HollowOutMask;

// Template "ui/Win_GuideWindow": "bg" (a HollowOutMask over the whole screen whose hole is "bg/Hole"),
// "bg/Block" (a full-screen blocker, hidden unless a step shows it), "bg/Click" (the hand, an Animator
// on it, pivot at the fingertip) with the ring "bg/Click/bg (1)". The hand's template parent ("bg") is
// clickParent; placing the hand on a button makes it a child of that button until the next reset.
//
// "Caption" (a dark band near the top with "txtCaption") says in words what the current step asks for;
// it is written from the step's Caption whenever the step changes, and hidden when the step has none.
//
// The hole follows the target: the button's rectangle, or the span of a drag. The dim layer and the
// blocker stop taps on other UI; board touches under them still reach the tutorial's input state, which
// lets its step decide (see GuideState).
class GuideWindow : public BaseWindowWrapper<GuideWindow> {
public:
    static constexpr std::string_view WindowName = "GuideWindow";
    // Canvas units of dim-free margin around a target.
    static constexpr float HolePadding = 24.0f;

    HollowOutMask* hollowOutMask = nullptr;
    platform::RectTransform* HollowMaskRTr = nullptr;
    platform::GameObject* blockImg = nullptr;
    platform::RectTransform* clickGuide = nullptr;
    platform::Image* clickBg = nullptr;
    platform::Animator* clickAnimator = nullptr;
    platform::RectTransform* clickParent = nullptr;
    platform::Camera* UICamera = nullptr;
    // The hole's rectangle, a child of "bg".
    platform::RectTransform* hole = nullptr;
    // The current step's line ("Caption", its text "Caption/txtCaption"), shown above the dim layer.
    platform::GameObject* captionObj = nullptr;
    platform::Text* caption = nullptr;

    GuideWindow() = default;
    GuideWindow(const GuideWindow& other) : BaseWindowWrapper(other) {}
    ~GuideWindow() override;

    void InitCtrl() override;

    // The hand back under clickParent at anchored position zero, hidden; blocker hidden; ring shown;
    // animator at speed 1; no hole.
    void ReInitWindowView();
    // The hand shown as a child of the button's rectangle at offset from the button's centre, scale 1;
    // the hole over the button and the hand.
    void KeepUIGuide(platform::RectTransform& button, glm::vec2 offset);
    // The hand shown at offset + from + lerp (clamped to 0..1) x (to - from), both scene points mapped into
    // clickParent; the hole over the span of the two.
    void KeepObjGuideDrag(glm::vec3 from, glm::vec3 to, float lerp, glm::vec2 offset);
    // Animator back to its start, ring hidden, animator stopped (speed 0).
    void CloseClickRing();
    void ShowBlock(bool show);

    // The scene point as a point in clickParent: the main camera gives the screen point, UICamera maps it
    // into the rectangle.
    [[nodiscard]] glm::vec2 WorldToScreen(glm::vec3 world) const;

    // True when the UI hit at the front of that screen point is this window's own (its dim layer or
    // blocker) or there is no UI there: the board beneath may take the touch.
    [[nodiscard]] static bool PassesToBoard(glm::vec2 screenPoint);

protected:
    // Keeps the hole on a button that moves (a panel sliding in).
    void Update() override;
    // Writes the current step's line (or hides the band) when the step changed since the last call.
    void ShowStepCaption();

private:
    // The hole over the button and the hand on it.
    void PlaceHoleOver(const platform::RectTransform& button);
    // Grows lo/hi (clickParent's space) by the rectangle's corners.
    void AddBounds(const platform::RectTransform& rect, glm::vec2& lo, glm::vec2& hi, bool& any) const;
    // The hole over this rectangle of clickParent's space (min and max corners).
    void PlaceHole(glm::vec2 min, glm::vec2 max);
    void HideHole();
    // The step whose caption shows; the window's first look always sets the caption (the template's
    // placeholder line must not show over a one-time hint, which runs with no step).
    const void* m_captionStep = nullptr;
    bool m_captionSet = false;

    platform::Watched<const platform::RectTransform> m_holeButton;
};

void RegisterGuideComponents(platform::ComponentRegistry& registry);
