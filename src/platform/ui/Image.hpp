// Image: a plain-colour or sprite rectangle drawn simple, 9-sliced or filled (bars, radial timers).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"

namespace platform {

class ComponentRegistry;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Sprites are named "pack/name" (the atlas sprite "Atlas/pack/name", see platform/resources/Sprite.hpp).
// Without a sprite the image is a plain rectangle of its colour. The sprite's colour is part of its
// atlas picture; the image colour multiplies it.
//
// Sliced: the sprite's borders (left, bottom, right, top, in canvas units) keep their size and the
// middle stretches; when the rectangle is smaller than two borders, both shrink in proportion.
// Filled: fillAmount (0..1) of the rectangle from fillOrigin: Horizontal 0 left / 1 right; Vertical
// 0 bottom / 1 top; Radial360 0 bottom / 1 right / 2 top / 3 left, sweeping clockwise unless
// fillClockwise is false (the angle is measured as if the rectangle were square, so 1/8 reaches a
// corner).
//
// Template type "Image", every field optional:
//   {"type": "Image", "color": "#FFFFFF", "raycastTarget": true, "sprite": "pack/name",
//    "imageType": "Simple" | "Sliced" | "Filled", "fillMethod": "Horizontal" | "Vertical" | "Radial360",
//    "fillOrigin": 0, "fillAmount": 1, "fillClockwise": true, "fillCenter": true, "preserveAspect": false}
// A sprite that cannot be found is logged with the object's name and the image draws without it.
class Image : public Cloneable<Image, Graphic> {
public:
    Image() = default;
    Image(const Image& other) = default;
    ~Image() override;

    [[nodiscard]] const Sprite* GetSprite() const { return m_sprite; }
    [[nodiscard]] const std::string& SpriteName() const { return m_spriteName; }
    void SetSprite(const Sprite* sprite);
    // By "pack/name" (or a full "Atlas/..." path); empty clears it. A missing sprite is logged and the
    // image draws without one; returns whether it was found.
    bool SetSprite(std::string_view name);

    [[nodiscard]] ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    [[nodiscard]] FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    [[nodiscard]] float FillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    [[nodiscard]] bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    // Simple and filled images keep the sprite's aspect inside their rectangle, placed by the pivot.
    [[nodiscard]] bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sizes the rectangle to the sprite's native size (anchors collapsed to anchorMin). No sprite: nothing.
    void SetNativeSize();

    [[nodiscard]] const Sprite* MainSprite() const override { return m_sprite; }
    [[nodiscard]] std::string_view AnimationTargetName() const override { return "Image"; }

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    friend void RegisterImage(ComponentRegistry& registry);

    std::string m_spriteName;
    const Sprite* m_sprite = nullptr;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

// Full resource path of a sprite named "pack/name" ("Atlas/pack/name"); names starting "Atlas/" are kept.
[[nodiscard]] std::string SpriteResourcePath(std::string_view name);

void RegisterImage(ComponentRegistry& registry);

}  // namespace platform
