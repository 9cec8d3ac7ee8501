// RectMask: registration (the clipping itself happens in the canvas walk).
#include "platform/ui/RectMask.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {

// Publishes the mask in its object's UiNode while enabled and withdraws it on disable, which is
// how the canvas walk finds it.
RectMask::~RectMask() = default;

void RectMask::Awake() {
    m_rect = gameObject().GetComponent<RectTransform>();
    // Clipping needs a rectangle, so an object without one gets a RectTransform with default
    // settings.
    if (m_rect == nullptr) {
        m_rect = &gameObject().AddComponent<RectTransform>();
    }
}

void RectMask::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::mask, this);
}

void RectMask::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::mask, this);
}

void RegisterRectMask(ComponentRegistry& registry) {
    registry.Register<RectMask>("RectMask");
}

}  // namespace platform
