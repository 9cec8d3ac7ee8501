// ClickDataProxy: the (plate, slot) address carried by each slot object of a plate, read by the input
// states when a touch hits that slot's collider.
#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

namespace platform {
class ComponentRegistry;
}  // namespace platform

// Sits on each of the four children of a plate's "FruitPos". SelfIndex (0-3) comes with the plate
// template and is never changed by code; PlateIndex is set by the plate view that binds the plate
// (-1 until then, and for the hidden prop-box plate).
//
// Template type "ClickDataProxy": {"SelfIndex": 0}.
class ClickDataProxy : public platform::Cloneable<ClickDataProxy> {
public:
    static constexpr std::string_view TypeName = "ClickDataProxy";

    int PlateIndex = -1;
    int SelfIndex = 0;
};

void RegisterClickDataProxy(platform::ComponentRegistry& registry);
