// FruitMark: the small white symbol on a fruit that tells its kind apart without colour.
#pragma once

#include "platform/core/Component.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

// A child "Mark" of a fruit's model (the centre is given from the fruit's origin, where both pictures
// hang, in the fruit picture's plane): a sprite "Builtin/mark<n>" (painted by our own art code, one shape
// and style per kind), drawn in the fruit's own picture plane at its lower right, over the fruit. Every
// fruit the game shows comes from FruitView::CreatFruit (board, truck, boxes, the lifted fruit), which
// attaches it. It shows while the "Fruit marks" switch is on, and follows the switch at once.
class FruitMark : public platform::Cloneable<FruitMark> {
public:
    // The mark's side and its centre, in parts of the fruit picture's side (from the fruit's origin).
    static constexpr float SizeRatio = 0.45f;
    static constexpr glm::vec2 Centre{0.32f, 0.2f};
    // Kinds with their own symbol; beyond, the symbols repeat.
    static constexpr int Symbols = 36;

    // "mark<kind>".
    [[nodiscard]] static std::string SpriteName(int32_t kind);
    // The mark's sprite pivot that puts its centre at Centre from the fruit's origin.
    [[nodiscard]] static glm::vec2 Pivot();
    // Gives the fruit model its mark (made once, then only updated).
    static void Attach(platform::GameObject& fruit, int32_t kind);

protected:
    void Update() override;

private:
    int m_revision = -1;
};
