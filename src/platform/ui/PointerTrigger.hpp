// PointerTrigger and DragTrigger: components that hand pointer events to callbacks set by code.
#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace platform {

class ComponentRegistry;

// Receives enter, exit, down, up and click on its object (see PointerEvents.hpp for which object gets an
// event). An unset callback ignores its event; the object still counts as that event's receiver, so a
// trigger takes clicks that would otherwise reach a parent. Callbacks are not copied with the component.
//
// Template type "PointerTrigger" (no fields; callbacks are set by code).
class PointerTrigger : public Cloneable<PointerTrigger>,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerEnter;
    Callback onPointerExit;
    Callback onPointerDown;
    Callback onPointerUp;
    Callback onPointerClick;

    PointerTrigger() = default;
    PointerTrigger(const PointerTrigger& other);
    ~PointerTrigger() override;

    void OnPointerEnter(PointerEventData& event) override { Call(onPointerEnter, event); }
    void OnPointerExit(PointerEventData& event) override { Call(onPointerExit, event); }
    void OnPointerDown(PointerEventData& event) override { Call(onPointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Call(onPointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Call(onPointerClick, event); }

private:
    static void Call(const Callback& callback, PointerEventData& event);
};

// Receives the drag events: kept apart from PointerTrigger so that a tap trigger inside a scroll view
// does not take the view's drags. Template type "DragTrigger" (no fields).
class DragTrigger : public Cloneable<DragTrigger>,
                    public InitializePotentialDragHandler,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onInitializePotentialDrag;
    Callback onBeginDrag;
    Callback onDrag;
    Callback onEndDrag;

    DragTrigger() = default;
    DragTrigger(const DragTrigger& other);
    ~DragTrigger() override;

    void OnInitializePotentialDrag(PointerEventData& event) override {
        Call(onInitializePotentialDrag, event);
    }
    void OnBeginDrag(PointerEventData& event) override { Call(onBeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Call(onDrag, event); }
    void OnEndDrag(PointerEventData& event) override { Call(onEndDrag, event); }

private:
    static void Call(const Callback& callback, PointerEventData& event);
};

void RegisterPointerTriggers(ComponentRegistry& registry);

}  // namespace platform
