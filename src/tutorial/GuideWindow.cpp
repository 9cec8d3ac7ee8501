// GuideWindow: hand placement, the ring, the blocker and the hole.
#include "tutorial/GuideWindow.hpp"

#include "frame/Util.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scene/ShowFlyEffectMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideStep.hpp"
#include "ui/HollowOutMask.hpp"
#include "ui/UIRootTwoD.hpp"

#include <algorithm>

// Keeps the hand and the hole in the dim layer on whatever the current step points at. KeepUIGuide
// hangs the hand on a button and remembers that button, so Update can measure the hole again each
// frame; KeepObjGuideDrag maps two scene points into clickParent and forgets the button. Both
// paths end in PlaceHole, which works in clickParent's local space and refreshes the mask.
// ReInitWindowView undoes either path, and it has to run between a button step and a drag, because
// the drag does not move the hand back under clickParent.
GuideWindow::~GuideWindow() = default;

void GuideWindow::InitCtrl() {
    platform::GameObject& root = gameObject();
    hollowOutMask = Util::GetChildControl<HollowOutMask>(root, "bg");
    HollowMaskRTr = Util::GetChildControl<platform::RectTransform>(root, "bg");
    blockImg = root.Find("bg/Block");
    clickGuide = Util::GetChildControl<platform::RectTransform>(root, "bg/Click");
    clickBg = Util::GetChildControl<platform::Image>(root, "bg/Click/bg (1)");
    clickAnimator = Util::GetChildControl<platform::Animator>(root, "bg/Click");
    hole = Util::GetChildControl<platform::RectTransform>(root, "bg/Hole");
    captionObj = root.Find("Caption");
    caption = Util::GetChildControl<platform::Text>(root, "Caption/txtCaption");
    // Read here, while the hand still has its template parent; once KeepUIGuide has run, the
    // parent would be a button.
    if (clickGuide != nullptr) {
        clickParent = clickGuide->ParentRect();
    }
    UIRootTwoD* uiRoot = UIRootTwoD::Instance();
    platform::GameObject* camera = uiRoot != nullptr ? uiRoot->gameObject().Find("UICamera") : nullptr;
    UICamera = camera != nullptr ? camera->GetComponent<platform::Camera>() : nullptr;
    if (UICamera == nullptr) {
        platform::Log::Error("UICamera==null");
    }
    // The mask is given the same rectangle that PlaceHole and HideHole resize later, so those two
    // only have to change it and refresh.
    if (hollowOutMask != nullptr && hole != nullptr) {
        hollowOutMask->SetInner(hole);
    }
}

void GuideWindow::ReInitWindowView() {
    if (clickGuide != nullptr) {
        // The parent goes first, because the anchored position below is measured against it and
        // the hand may still hang on a button.
        clickGuide->transform().SetParent(clickParent != nullptr ? &clickParent->transform() : nullptr,
                                          false);
        clickGuide->SetAnchoredPosition(glm::vec2(0.0f));
        clickGuide->gameObject().SetActive(false);
    }
    ShowBlock(false);
    if (clickBg != nullptr) {
        clickBg->gameObject().SetActive(true);
    }
    if (clickAnimator != nullptr) {
        clickAnimator->speed = 1.0f;
    }
    // While a button is remembered, Update would put the hole back over it on the next frame.
    m_holeButton = nullptr;
    HideHole();
}

void GuideWindow::KeepUIGuide(platform::RectTransform& button, glm::vec2 offset) {
    if (clickGuide == nullptr) {
        return;
    }
    clickGuide->gameObject().SetActive(true);
    platform::Transform& hand = clickGuide->transform();
    hand.SetParent(&button.transform(), false);
    // From the button's centre: our button templates put their pivot where their layout needs it (often
    // the bottom edge), and the offsets are meant from the middle of the button.
    const glm::vec2 at = button.Rect().Center() + offset;
    // Local to the button. A button 200 wide and 80 high with its pivot on the bottom edge has its
    // centre at (0, 40), so an offset of (10, -20) puts the hand at (10, 20).
    hand.SetLocalPosition(glm::vec3(at.x, at.y, 0.0f));
    hand.SetLocalScale(glm::vec3(1.0f));
    m_holeButton = &button;
    PlaceHoleOver(button);
}

void GuideWindow::Update() {
    // Null during a drag, after a reset or once the button is gone; the hole then stays as it was
    // last set.
    if (const platform::RectTransform* button = m_holeButton.Get()) {
        PlaceHoleOver(*button);
    }
    ShowStepCaption();
}

void GuideWindow::ShowStepCaption() {
    const GuideStep* step = GuideMgr::Instance().CurStep;
    if (m_captionSet && step == m_captionStep) {
        return;
    }
    m_captionSet = true;
    // Kept only to compare identity and never dereferenced, so it does no harm if the step it
    // points to is gone.
    m_captionStep = step;
    const std::string_view line = step != nullptr ? step->Caption() : std::string_view();
    if (captionObj != nullptr) {
        captionObj->SetActive(!line.empty());
    }
    if (!line.empty()) {
        Util::SetText(caption, line);
    }
}

void GuideWindow::AddBounds(const platform::RectTransform& rect, glm::vec2& lo, glm::vec2& hi,
                            bool& any) const {
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    const platform::Transform& space = clickParent->transform();
    for (const glm::vec3& corner : corners) {
        // World corners are brought into clickParent's space, so a button under another parent or
        // scale is measured in the hole's own units.
        const glm::vec2 point(space.InverseTransformPoint(corner));
        // The first corner replaces lo and hi, so the caller's zeros never count: a button from
        // (50, 20) to (150, 60) gives lo (50, 20), not (0, 0).
        lo = any ? glm::min(lo, point) : point;
        hi = any ? glm::max(hi, point) : point;
        any = true;
    }
}

void GuideWindow::PlaceHoleOver(const platform::RectTransform& button) {
    if (clickParent == nullptr) {
        return;
    }
    // A button in a window of a higher panel (the level-start dialog) is drawn over the dim layer
    // anyway: a hole would only show a lighter patch beside that window.
    const platform::Transform* panel = transform().Parent();
    bool samePanel = false;
    // Walks from the button up to the root; finding this window's parent on the way means both sit
    // in the same panel.
    for (const platform::Transform* at = &button.transform(); at != nullptr; at = at->Parent()) {
        samePanel = samePanel || at == panel;
    }
    if (!samePanel) {
        // The button stays remembered, so the check is made again on the next Update.
        HideHole();
        return;
    }
    glm::vec2 lo(0.0f);
    glm::vec2 hi(0.0f);
    bool any = false;
    AddBounds(button, lo, hi, any);
    if (clickGuide != nullptr) {
        AddBounds(*clickGuide, lo, hi, any);
    }
    PlaceHole(lo, hi);
}

void GuideWindow::KeepObjGuideDrag(glm::vec3 from, glm::vec3 to, float lerp, glm::vec2 offset) {
    if (clickGuide == nullptr) {
        return;
    }
    clickGuide->gameObject().SetActive(true);
    const glm::vec2 start = WorldToScreen(from);
    const glm::vec2 end = WorldToScreen(to);
    const float t = std::clamp(lerp, 0.0f, 1.0f);
    // With start (100, -50), end (300, 50), no offset and lerp 0.25 the hand is at (150, -25); a
    // lerp of 1.4 is held at the end point.
    const glm::vec2 at = offset + start + t * (end - start);
    platform::Transform& hand = clickGuide->transform();
    hand.SetLocalPosition(glm::vec3(at.x, at.y, 0.0f));
    hand.SetLocalScale(glm::vec3(1.0f));
    // A fruit's slot is about a hundred canvas units across: leave both in the clear, and the hand at
    // either end of its path.
    constexpr float kSlotReach = 90.0f;
    // Without this, Update would move the hole back to the last button.
    m_holeButton = nullptr;
    const platform::UiRect handRect = clickGuide->Rect();
    // The reach is the larger of the slot and the hand on each side: a hand rectangle from (-20,
    // -150) to (80, 10) gives (-90, -150) and (90, 90).
    const glm::vec2 reachLo = glm::min(handRect.min, glm::vec2(-kSlotReach));
    const glm::vec2 reachHi = glm::max(handRect.Max(), glm::vec2(kSlotReach));
    // The component-wise min and max allow a drag in any direction. lerp plays no part, so the
    // hole stands still while the hand glides.
    PlaceHole(glm::min(start, end) + offset + reachLo, glm::max(start, end) + offset + reachHi);
}

void GuideWindow::CloseClickRing() {
    if (clickAnimator != nullptr) {
        // Rebind comes before the speed is set to 0, so the hand is frozen in its starting pose
        // and not in the middle of a tap.
        clickAnimator->Rebind();
    }
    if (clickBg != nullptr) {
        clickBg->gameObject().SetActive(false);
    }
    if (clickAnimator != nullptr) {
        clickAnimator->speed = 0.0f;
    }
}

void GuideWindow::ShowBlock(bool show) {
    if (blockImg != nullptr) {
        blockImg->SetActive(show);
    }
}

glm::vec2 GuideWindow::WorldToScreen(glm::vec3 world) const {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || clickParent == nullptr) {
        // Both ends of a drag then fall on the same point, and the hand rests at its offset.
        return glm::vec2(0.0f);
    }
    ShowFlyEffectMgr& fly = ShowFlyEffectMgr::Instance();
    return fly.Scene2UI(*clickParent, fly.world2Scene(*camera, world), UICamera);
}

bool GuideWindow::PassesToBoard(glm::vec2 screenPoint) {
    const auto& hits = platform::EventSystem::RaycastAll(screenPoint);
    if (hits.empty()) {
        return true;
    }
    // Looked up, never made: asking where the board is must not build the window.
    const BaseWindow* guide = WindowMgr::Instance().FindWindow(WindowName);
    if (guide == nullptr || !guide->hasOpen) {
        // Some other UI was hit while the guide is not open, so that UI keeps the touch.
        return false;
    }
    const platform::Transform* windowRoot = &guide->transform();
    // Only the front hit decides. Any object below the window's root counts as the guide's own,
    // but a hand hung on a button belongs to that button's branch.
    for (const platform::Transform* at = &hits.front().gameObject().transform(); at != nullptr;
         at = at->Parent()) {
        if (at == windowRoot) {
            return true;
        }
    }
    return false;
}

void GuideWindow::PlaceHole(glm::vec2 min, glm::vec2 max) {
    if (hole == nullptr || clickParent == nullptr) {
        return;
    }
    // A target from (-100, -40) to (100, 40) grows to (-124, -64) and (124, 64): a hole of 248 by
    // 128 centred on (0, 0).
    min -= HolePadding;
    max += HolePadding;
    // The hole lives in clickParent ("bg"), anchored at its pivot.
    hole->SetAnchors(clickParent->Pivot(), clickParent->Pivot());
    // With both anchors on one point the size delta is the full size, and a centred pivot lets the
    // midpoint serve as the position.
    hole->SetPivot(glm::vec2(0.5f));
    hole->SetSizeDelta(max - min);
    hole->SetAnchoredPosition((min + max) * 0.5f);
    if (hollowOutMask != nullptr) {
        hollowOutMask->RefreshView();
    }
}

void GuideWindow::HideHole() {
    if (hole == nullptr) {
        return;
    }
    // Shrunk to nothing but left active, so PlaceHole only needs to give it a size again.
    hole->SetSizeDelta(glm::vec2(0.0f));
    if (hollowOutMask != nullptr) {
        hollowOutMask->RefreshView();
    }
}

void RegisterGuideComponents(platform::ComponentRegistry& registry) {
    RegisterWindow<GuideWindow>(registry);
}
