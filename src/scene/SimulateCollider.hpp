// SimulateCollider: pushes its object sideways (along world x) away from whatever stays in its trigger.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

#include <string_view>

// Template type "SimulateCollider" (no fields); needs a collider on the same object.
class SimulateCollider : public platform::Cloneable<SimulateCollider>, public platform::TriggerListener {
public:
    static constexpr std::string_view TypeName = "SimulateCollider";
    // Separation speed, world units per second.
    static constexpr float Speed = 1.0f;

    void OnTriggerStay(platform::Collider& other) override;
};
