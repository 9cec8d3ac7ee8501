// EventSystem: turns the platform pointer into UI events each frame (enter/exit, down/up/click, drag)
// and answers "is there UI under this point".
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "platform/ui/GraphicRaycaster.hpp"

namespace platform {

class GameObject;

// The frame step. Runs once per frame after Input::BeginFrame and Time::BeginFrame and before the
// component Starts and Updates, so Update code sees clicks already delivered and can ask IsPointerOverUI
// about this frame's pointer. A second call in the same frame (same Time::FrameCount) does nothing.
//
// What it does: raycasts every enabled root canvas that has a GraphicRaycaster, highest sort order
// first; the first hit is the target. Pointer enter/exit go to the target's object and its ancestors as
// the target changes. On the press frame the down goes to the first receiver up from the target, and
// the click receiver and the drag receiver are chosen; while held, a move of kDragThreshold pixels from
// the press starts the drag (the pressed object then gets its up at once and no click, unless it is the
// drag receiver itself). On the release frame: up, then click when the release lands on the same click
// receiver and no other object took a drag, then end-drag. Buttons ignore clicks while not interactable.
void StepUiEvents();

class EventSystem {
public:
    // Screen pixels the pointer must move from its press before a drag starts.
    static constexpr float kDragThreshold = 10.0f;

    // Every UI hit under a screen point, front-most first (see StepUiEvents for the order). The list is
    // reused: valid until the next call.
    static const std::vector<UiRaycastHit>& RaycastAll(glm::vec2 screenPosition);
    // True when a raycast at that point hits at least one UI element.
    [[nodiscard]] static bool IsPointerOverUI(glm::vec2 screenPosition);

    // What the event system tracks (nullptr when none or freed).
    [[nodiscard]] static GameObject* HoveredObject();
    [[nodiscard]] static GameObject* PressedObject();
    [[nodiscard]] static GameObject* DraggedObject();
    [[nodiscard]] static bool Dragging();

    // Forgets everything tracked and lets the next StepUiEvents run (engine start, tests).
    static void Reset();
};

}  // namespace platform
