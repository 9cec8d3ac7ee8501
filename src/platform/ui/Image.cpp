// Image: sprite look-up, settings and the choice of geometry.
#include "platform/ui/Image.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/ImageMesh.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

// Resolves sprites by name and turns an image's settings into geometry. Settings arrive through
// the setters, which mark the mesh dirty, or through the template factory at the end, which fills
// the members directly. When the base class next rebuilds the mesh it calls OnPopulateMesh, which
// picks one of the ImageMesh builders from the image type and fill method. The sprite's name and
// pointer are held side by side, and a name whose sprite failed to load is kept with a null
// pointer.
std::string SpriteResourcePath(std::string_view name) {
    if (name.substr(0, 6) == "Atlas/") {
        return std::string(name);
    }
    return "Atlas/" + std::string(name);
}

Image::~Image() = default;

void Image::SetSprite(const Sprite* sprite) {
    m_sprite = sprite;
    // The name follows the pointer, so passing null empties both.
    m_spriteName = sprite != nullptr ? sprite->path : std::string();
    SetVerticesDirty();
}

bool Image::SetSprite(std::string_view name) {
    m_spriteName = std::string(name);
    // An empty name skips the load and counts as success, so clearing the sprite returns true
    // without a warning.
    m_sprite = name.empty() ? nullptr : Sprite::Load(SpriteResourcePath(name));
    SetVerticesDirty();
    if (!name.empty() && m_sprite == nullptr) {
        Log::Warning("Image '{}': no sprite '{}'; drawn without it", gameObject().Name(), name);
        return false;
    }
    return true;
}

void Image::SetType(ImageType type) {
    m_type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means a full bar set to 1.5 stays at 1 and keeps its cached
    // mesh.
    float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != m_fillAmount) {
        m_fillAmount = clamped;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    m_fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (m_sprite == nullptr) {
        return;
    }
    RectTransform& rect = rectTransform();
    // With both anchors at the same point the size delta alone sets the size. No dirty call is
    // needed, because LocalMesh compares the rectangle with the one it last built from.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(m_sprite->size);
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    UiRect rect = rectTransform().Rect();
    glm::vec4 color = Color();
    // The height check protects the division below.
    bool keepAspect = m_preserveAspect && m_sprite != nullptr && m_sprite->size.y > 0.0f;
    // Sliced images skip the fit because their middle is meant to stretch. For the others, a
    // square sprite in a 200x100 rectangle is drawn at 100x100.
    if (keepAspect && m_type != ImageType::Sliced) {
        rect = FitAspect(rect, m_sprite->size.x / m_sprite->size.y, rectTransform().Pivot());
    }
    switch (m_type) {
        case ImageType::Simple:
            BuildSimpleQuad(mesh, rect, color);
            break;
        case ImageType::Sliced:
            // Border and size come from the sprite, so without one a sliced image falls back to a
            // plain rectangle.
            if (m_sprite == nullptr) {
                BuildSimpleQuad(mesh, rect, color);
            } else {
                BuildSlicedQuads(mesh, rect, m_sprite->border, m_sprite->size, color, m_fillCenter);
            }
            break;
        case ImageType::Filled:
            switch (m_fillMethod) {
                case FillMethod::Horizontal:
                    BuildFilledHorizontal(mesh, rect, m_fillOrigin, m_fillAmount, color);
                    break;
                case FillMethod::Vertical:
                    BuildFilledVertical(mesh, rect, m_fillOrigin, m_fillAmount, color);
                    break;
                case FillMethod::Radial360:
                    BuildFilledRadial(mesh, rect, m_fillOrigin, m_fillAmount, m_fillClockwise, color);
                    break;
            }
            break;
    }
}

void RegisterImage(ComponentRegistry& registry) {
    // Members are written directly rather than through the setters; a new graphic starts out
    // dirty, so its first mesh is still built from these values.
    registry.Register<Image>("Image", [](TemplateFields& fields) {
        auto image = std::make_unique<Image>();
        image->ReadGraphicFields(fields);
        image->m_spriteName = fields.Get<std::string>("sprite", std::string());
        if (!image->m_spriteName.empty()) {
            image->m_sprite = Sprite::Load(SpriteResourcePath(image->m_spriteName));
            if (image->m_sprite == nullptr) {
                // The owner's name comes from the fields, since the image has only just been
                // constructed here.
                Log::Warning("Image on '{}': no sprite '{}'; drawn without it", fields.Owner().Name(),
                             image->m_spriteName);
            }
        }
        image->m_type = fields.Enum<ImageType>(
            "imageType",
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
            image->m_type);
        image->m_fillMethod = fields.Enum<FillMethod>("fillMethod",
                                                      {{"Horizontal", FillMethod::Horizontal},
                                                       {"Vertical", FillMethod::Vertical},
                                                       {"Radial360", FillMethod::Radial360}},
                                                      image->m_fillMethod);
        image->m_fillOrigin = fields.Get<int>("fillOrigin", 0);
        // The fill method has to be read before this check, as it decides the range: origin 2 is
        // accepted for Radial360 but reported for Horizontal and Vertical.
        int maxOrigin = image->m_fillMethod == FillMethod::Radial360 ? 3 : 1;
        if (image->m_fillOrigin < 0 || image->m_fillOrigin > maxOrigin) {
            fields.Error("fillOrigin", "out of range for the fill method");
        }
        // Same 0..1 range as SetFillAmount, which this path bypasses.
        image->m_fillAmount = std::clamp(fields.Get<float>("fillAmount", 1.0f), 0.0f, 1.0f);
        image->m_fillClockwise = fields.Get<bool>("fillClockwise", true);
        image->m_fillCenter = fields.Get<bool>("fillCenter", true);
        image->m_preserveAspect = fields.Get<bool>("preserveAspect", false);
        return image;
    });
}

}  // namespace platform
