// PointerTrigger and DragTrigger: callback forwarding.
#include "platform/ui/PointerTrigger.hpp"

#include "platform/resources/ComponentRegistry.hpp"

namespace platform {

// Forwards each pointer or drag event to the std::function held for it. The event overrides hand
// their own callback to a static Call, which passes over an empty one. The copy constructors name
// only the bases, which leaves the callback members of a clone empty until code sets them.
PointerTrigger::PointerTrigger(const PointerTrigger& other)
    : Cloneable<PointerTrigger>(other),
      PointerEnterHandler(),
      PointerExitHandler(),
      PointerDownHandler(),
      PointerUpHandler(),
      PointerClickHandler() {}

PointerTrigger::~PointerTrigger() = default;

void PointerTrigger::Call(const Callback& callback, PointerEventData& event) {
    if (callback) {
        Callback copy = callback;  // the callback may replace itself
        copy(event);
    }
}

DragTrigger::DragTrigger(const DragTrigger& other)
    : Cloneable<DragTrigger>(other),
      InitializePotentialDragHandler(),
      BeginDragHandler(),
      DragHandler(),
      EndDragHandler() {}

DragTrigger::~DragTrigger() = default;

void DragTrigger::Call(const Callback& callback, PointerEventData& event) {
    if (callback) {
        // Invoking the copy keeps the running target alive if it assigns to or clears this same
        // member.
        Callback copy = callback;
        copy(event);
    }
}

void RegisterPointerTriggers(ComponentRegistry& registry) {
    registry.Register<PointerTrigger>("PointerTrigger");
    registry.Register<DragTrigger>("DragTrigger");
}

}  // namespace platform
