// PointerEvents: the pointer event record and the handler interfaces a component implements to receive
// pointer events from the UI event system.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class GameObject;
class Graphic;

// Positions are screen pixels (origin top-left, y down; platform/input/Input.hpp).
struct PointerEventData {
    glm::vec2 position{0.0f};
    // Movement since the previous frame's event step.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The front-most graphic under the pointer this frame (nullptr: none).
    Graphic* hitGraphic = nullptr;
    // Objects the event system is tracking: hovered (deepest), pressed, dragged.
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
};

// Each event goes to the first object, from the hit graphic's object up through its ancestors, that has
// an active and enabled component implementing that event's interface; every such component on that
// object receives it, in the order they were added. Handlers run inside the event step (before Update)
// and may change the scene; destroying the object being tracked is safe.
class PointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Sent to the object that got the down event (or, when nothing took the down, the click receiver).
class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Press and release over the same receiver, with no drag taken over by another object in between.
class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// At the press, to the object that will receive the drag (a scroll view stops its inertia here).
class InitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~EndDragHandler() = default;
};

}  // namespace platform
