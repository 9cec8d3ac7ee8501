// EventSystem: the per-frame pointer step, handler look-up and delivery.
#include "platform/ui/EventSystem.hpp"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace platform {
namespace {

// A borrowed object with its liveness.
struct Tracked {
    GameObject* object = nullptr;
    LifeWatch watch;

    void Set(GameObject* target) {
        object = target;
        watch = target != nullptr ? target->Watch() : LifeWatch();
    }
    [[nodiscard]] GameObject* Get() const {
        // The order matters: the watch is tested before the pointer is followed, because a freed
        // object cannot be asked whether it is destroyed.
        return object != nullptr && !watch.expired() && !object->IsDestroyed() ? object : nullptr;
    }
};

struct State {
    int64_t lastFrame = -1;
    // False until the first step, which makes the first delta zero instead of a jump from the
    // origin.
    bool seenPointer = false;
    glm::vec2 lastPosition{0.0f};
    std::vector<Tracked> hovered;  // the target first, then its ancestors
    Tracked press;
    // Kept apart from press because the down and the click may be handled by different ancestors
    // of the same target.
    Tracked click;
    Tracked drag;
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressPosition{0.0f};
    std::vector<UiRaycastHit> hits;       // this frame's step
    // A separate list, so a query made from a handler does not overwrite the hits this frame's
    // step is working with.
    std::vector<UiRaycastHit> queryHits;  // RaycastAll / IsPointerOverUI
    std::vector<Canvas*> canvases;
    // UpdateHover builds the new chain here; after its swap this holds the previous chain.
    std::vector<Tracked> scratch;
};

State& S() {
    static State state;
    return state;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

template <typename Handler>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* at = from; at != nullptr;
         at = at->transform().Parent() != nullptr ? &at->transform().Parent()->gameObject() : nullptr) {
        if (HasHandler<Handler>(*at)) {
            return at;
        }
    }
    return nullptr;
}

// Indexes, not iterators: a handler may add components to the object.
template <typename Handler, typename Call>
void Send(GameObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        // Checked as each component's turn comes, so a handler that disables a later component
        // keeps the event from it.
        if (component->IsActiveAndEnabled()) {
            if (auto* handler = dynamic_cast<Handler*>(component)) {
                call(*handler);
            }
        }
    }
}

bool Contains(const std::vector<Tracked>& list, const GameObject* object) {
    for (const Tracked& entry : list) {
        if (entry.Get() == object) {
            return true;
        }
    }
    return false;
}

// Takes its values from the state as it stands, so the raycast must already have filled s.hits.
// The hover chain is still last frame's at this point, which is why StepUiEvents sets pointerEnter
// again after UpdateHover.
void FillEvent(PointerEventData& event, glm::vec2 position, glm::vec2 delta) {
    State& s = S();
    event.position = position;
    event.delta = delta;
    event.pressPosition = s.pressPosition;
    event.hitGraphic = s.hits.empty() ? nullptr : s.hits.front().graphic;
    event.pointerEnter = s.hovered.empty() ? nullptr : s.hovered.front().Get();
    event.pointerPress = s.press.Get();
    event.pointerDrag = s.drag.Get();
    event.dragging = s.dragging;
}

void UpdateHover(GameObject* target, PointerEventData& event) {
    State& s = S();
    GameObject* current = s.hovered.empty() ? nullptr : s.hovered.front().Get();
    // When the hovered object has died, current is null just as an empty target is. The second
    // test tells the two apart: with entries left in the chain the code goes on, so ancestors that
    // are still alive get their exit.
    if (current == target && (target != nullptr || s.hovered.empty())) {
        return;
    }
    s.scratch.clear();
    for (GameObject* at = target; at != nullptr;
         at = at->transform().Parent() != nullptr ? &at->transform().Parent()->gameObject() : nullptr) {
        s.scratch.push_back({});
        s.scratch.back().Set(at);
    }
    // Exits go out before enters, and objects in both chains hear nothing. Moving from child B to
    // child C of the same parent sends an exit to B and an enter to C only.
    for (const Tracked& old : s.hovered) {
        GameObject* object = old.Get();
        if (object != nullptr && !Contains(s.scratch, object)) {
            Send<PointerExitHandler>(object, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
        }
    }
    // Swapped between the two passes, so HoveredObject gives the old target to exit handlers and
    // the new one to enter handlers.
    std::swap(s.hovered, s.scratch);
    for (const Tracked& now : s.hovered) {
        GameObject* object = now.Get();
        if (object != nullptr && !Contains(s.scratch, object)) {
            Send<PointerEnterHandler>(object, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

void ProcessPress(GameObject* target, PointerEventData& event) {
    State& s = S();
    s.pressPosition = event.position;
    // The event was filled before this press and still carries the previous press position.
    event.pressPosition = event.position;
    s.eligibleForClick = true;
    s.dragging = false;
    // All three receivers are chosen before any handler runs, and they may differ: a button inside
    // a draggable list can take the down and the click while the list takes the drag.
    GameObject* down = FindHandler<PointerDownHandler>(target);
    GameObject* click = FindHandler<PointerClickHandler>(target);
    GameObject* drag = FindHandler<DragHandler>(target);
    // Without a down receiver the click receiver counts as pressed, so PressedObject reports it
    // and the up goes to it.
    s.press.Set(down != nullptr ? down : click);
    s.click.Set(click);
    s.drag.Set(drag);
    event.pointerPress = s.press.Get();
    event.pointerDrag = drag;
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    // Read through the tracker again, since a down handler may have destroyed the drag receiver.
    Send<InitializePotentialDragHandler>(
        s.drag.Get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(event); });
}

void ProcessDrag(PointerEventData& event) {
    State& s = S();
    // Null when nothing up from the target handles drags. Such a press stays eligible for a click
    // however far the pointer moves, as long as it is released over the same click receiver.
    GameObject* drag = s.drag.Get();
    if (drag == nullptr) {
        return;
    }
    // Measured from the press, not per frame, so slow moves add up: two steps of (3, 4) reach (6,
    // 8), a distance of 10, and start the drag.
    if (!s.dragging && glm::distance(event.position, s.pressPosition) >= EventSystem::kDragThreshold) {
        s.dragging = true;
        event.dragging = true;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
        GameObject* press = s.press.Get();
        // A drag receiver that is also the pressed object keeps its press, so it can still be
        // clicked on release.
        if (press != nullptr && press != drag) {
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            // Cleared so that the release does not send a second up.
            s.press.Set(nullptr);
            s.eligibleForClick = false;
            event.pointerPress = nullptr;
        }
    }
    // Also runs on the frame the drag begins, so OnDrag can directly follow OnBeginDrag. Its delta
    // covers that frame only, not the whole way from the press.
    if (s.dragging && event.delta != glm::vec2(0.0f)) {
        if (GameObject* still = s.drag.Get()) {
            Send<DragHandler>(still, [&](DragHandler& h) { h.OnDrag(event); });
        }
    }
}

void ProcessRelease(GameObject* target, PointerEventData& event) {
    State& s = S();
    GameObject* press = s.press.Get();
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Receivers are compared, not targets: pressing a button's label and releasing on its icon
    // still clicks the button.
    GameObject* clickNow = FindHandler<PointerClickHandler>(target);
    GameObject* clickAtPress = s.click.Get();
    if (s.eligibleForClick && clickNow != nullptr && clickNow == clickAtPress) {
        Send<PointerClickHandler>(clickNow, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (s.dragging) {
        if (GameObject* drag = s.drag.Get()) {
            Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(event); });
        }
    }
    // Cleared only after the last handler, so up, click and end-drag handlers can still ask for
    // the pressed and dragged objects.
    s.press.Set(nullptr);
    s.click.Set(nullptr);
    s.drag.Set(nullptr);
    s.dragging = false;
    s.eligibleForClick = false;
}

void RaycastInto(glm::vec2 screenPosition, std::vector<UiRaycastHit>& out) {
    State& s = S();
    out.clear();
    Canvas::RootCanvases(s.canvases);
    // The screen's canvases are drawn over the world (a window over the board's lock badges), so they
    // are asked first, whatever the sort orders: a tap goes to what the player sees on top.
    for (const bool screenSpace : {true, false}) {
        // RootCanvases lists back to front, so the walk runs backwards: orders 0, 5, 10 are asked
        // as 10, 5, 0 and the front-most hits come first.
        for (size_t i = s.canvases.size(); i-- > 0;) {
            Canvas* canvas = s.canvases[i];
            GraphicRaycaster* raycaster = canvas->Raycaster();
            if (canvas->IsScreenSpace() != screenSpace || raycaster == nullptr ||
                !raycaster->IsActiveAndEnabled()) {
                continue;
            }
            canvas->BuildDrawList();
            raycaster->Raycast(screenPosition, out);
        }
    }
}

}  // namespace

void StepUiEvents() {
    State& s = S();
    if (s.lastFrame == Time::FrameCount()) {
        return;
    }
    // Set before any handler runs, so a handler that calls this function again returns at once.
    s.lastFrame = Time::FrameCount();
    glm::vec2 position = Input::PointerPosition();
    glm::vec2 delta = s.seenPointer ? position - s.lastPosition : glm::vec2(0.0f);
    s.seenPointer = true;
    s.lastPosition = position;

    RaycastInto(position, s.hits);
    GameObject* target = s.hits.empty() ? nullptr : &s.hits.front().gameObject();
    PointerEventData event;
    FillEvent(event, position, delta);
    UpdateHover(target, event);
    event.pointerEnter = target;
    // The press frame skips the drag step, but the release test below is separate: a tap that
    // starts and ends within one frame still gets its down, up and click.
    if (Input::PointerDown()) {
        ProcessPress(target, event);
    } else if (Input::PointerHeld() || Input::PointerUp()) {
        ProcessDrag(event);
    }
    if (Input::PointerUp()) {
        ProcessRelease(target, event);
    }
}

const std::vector<UiRaycastHit>& EventSystem::RaycastAll(glm::vec2 screenPosition) {
    RaycastInto(screenPosition, S().queryHits);
    return S().queryHits;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPosition) {
    // Refills the same list that RaycastAll returns, so a reference kept from an earlier call
    // changes too.
    return !RaycastAll(screenPosition).empty();
}

GameObject* EventSystem::HoveredObject() {
    return S().hovered.empty() ? nullptr : S().hovered.front().Get();
}

GameObject* EventSystem::PressedObject() {
    return S().press.Get();
}

GameObject* EventSystem::DraggedObject() {
    return S().drag.Get();
}

bool EventSystem::Dragging() {
    // The flag alone stays set until release even if the dragged object dies, hence the second
    // test.
    return S().dragging && S().drag.Get() != nullptr;
}

void EventSystem::Reset() {
    S() = State{};
}

}  // namespace platform
