// PlateDropArea: the whole plate as a drop target, its slots, its fruits and its rim.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

#include "platform/core/Component.hpp"

namespace platform {
class Camera;
class ComponentRegistry;
}  // namespace platform

// Sits on the root of a board plate. The area is an upright cylinder around the object's position: the
// plate's disc grown by a small margin, as high as the fruits standing on it. A release whose ray meets
// no slot's collider but passes through such a cylinder is a drop on that plate, and the rules choose
// the slot. Only active, enabled areas count; PlateIndex is set by the plate view that binds the plate
// (-1 until then, and for the hidden prop-box plate, which is never a target).
//
// Template type "PlateDropArea": {"radius": 0.42, "height": 0.5}.
class PlateDropArea : public platform::Cloneable<PlateDropArea> {
public:
    static constexpr std::string_view TypeName = "PlateDropArea";

    int PlateIndex = -1;
    float radius = 0.42f;
    float height = 0.5f;

    // The plate whose area the ray through the screen point passes through nearest the camera, or -1.
    // Where two areas overlap on screen, the one whose axis the ray passes closest wins.
    [[nodiscard]] static int PlateUnder(const platform::Camera& camera, glm::vec2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterPlateDropArea(platform::ComponentRegistry& registry);
