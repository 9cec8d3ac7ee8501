// Component: owner access and the enabled switch.
#include "platform/core/Component.hpp"

#include <cassert>

#include "platform/core/GameObject.hpp"

namespace platform {

Component::~Component() = default;

GameObject& Component::gameObject() const {
    assert(m_gameObject != nullptr &&
           "Component::gameObject(): the component is not attached to an object yet");
    return *m_gameObject;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

// Nothing is copied down when an object is destroyed: its components find out by asking it here.
bool Component::IsDestroyed() const {
    return m_doomed || (m_gameObject != nullptr && m_gameObject->IsDestroyed());
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // The flag changes before the refresh, so the object sees the new state. A component without
    // an owner just keeps the flag.
    m_enabled = enabled;
    if (m_gameObject != nullptr) {
        m_gameObject->RefreshComponent(*this);
    }
}

}  // namespace platform
