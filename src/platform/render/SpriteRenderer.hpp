// SpriteRenderer: a textured quad in the world, either lying in its object's x–y plane or, as a billboard,
// turned to face the camera; draws an atlas sprite or a glyph (an emoji picture, or a letter).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace platform {

struct Sprite;
class TemplateFields;

// Template JSON ("type": "SpriteRenderer", or "Billboard" for the same with "billboard" defaulting true):
//   "sprite": "Atlas/<pack>/<name>"  or  "glyph": "🍎" (UTF-8 text, usually one emoji)
//   "size": [w, h] world units (default [1, 1]), "pivot": [x, y] 0..1 (default [0.5, 0.5]; [0.5, 0]
//   stands the picture on the object's origin), "color": tint, "billboard": bool, "order": int (drawn
//   later among sprites at the same depth), "shadow", "shadowSize", "shadowOpacity" as MeshRenderer.
// A sprite that cannot be found is logged with the object's name and the sprite's path; nothing is drawn
// for it.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other)
        : Cloneable<SpriteRenderer>(other),
          sprite(other.sprite),
          glyph(other.glyph),
          size(other.size),
          pivot(other.pivot),
          color(other.color),
          billboard(other.billboard),
          order(other.order),
          shadow(other.shadow) {}
    ~SpriteRenderer() override;

    const Sprite* sprite = nullptr;  // borrowed from the sprite cache
    std::string glyph;               // used when sprite is null
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec4 color{1.0f};
    bool billboard = false;
    int order = 0;
    BlobShadow shadow;

    [[nodiscard]] static const std::vector<SpriteRenderer*>& Live();
    [[nodiscard]] static std::unique_ptr<SpriteRenderer> FromFields(TemplateFields& fields, bool billboard);

    int m_liveIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// TextRenderer: a line (or lines) of text in the world, DejaVu Sans, turned to the camera by default.
// Template JSON ("type": "TextRenderer"): "text", "size" (world height of a line, default 0.5), "color",
// "bold" (default true), "billboard" (default true), "align": "left" | "center" | "right" (default
// center), "order" as SpriteRenderer, "shadowColor": colour of a drop shadow (default none).
class TextRenderer : public Cloneable<TextRenderer> {
public:
    enum class Align { Left, Center, Right };

    TextRenderer() = default;
    TextRenderer(const TextRenderer& other)
        : Cloneable<TextRenderer>(other),
          text(other.text),
          size(other.size),
          color(other.color),
          bold(other.bold),
          billboard(other.billboard),
          align(other.align),
          order(other.order),
          shadowColor(other.shadowColor) {}
    ~TextRenderer() override;

    std::string text;
    float size = 0.5f;
    glm::vec4 color{1.0f};
    bool bold = true;
    bool billboard = true;
    Align align = Align::Center;
    int order = 0;
    // A drop shadow behind the letters; alpha 0 for none.
    glm::vec4 shadowColor{0.0f};

    [[nodiscard]] static const std::vector<TextRenderer*>& Live();
    [[nodiscard]] static std::unique_ptr<TextRenderer> FromFields(TemplateFields& fields);

    int m_liveIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
