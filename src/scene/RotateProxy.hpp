// RotateProxy: a constant spin about the object's local axes.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

#include <glm/vec3.hpp>

#include <string_view>

// Template type "RotateProxy" (field "speed": [x, y, z], degrees per second about the local axes).
class RotateProxy : public platform::Cloneable<RotateProxy> {
public:
    static constexpr std::string_view TypeName = "RotateProxy";
    glm::vec3 speed{0.0f};

protected:
    void Update() override;
};
