// ScrollRect: a scroll view: content dragged inside a viewport, with inertia and elastic ends.
#pragma once

#include <glm/vec2.hpp>

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UiAction.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

class ComponentRegistry;
class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// The content (a child of the viewport, in the viewport's units) moves by its anchored position. Put a
// RectMask on the viewport to clip the rows. Dragging moves the content with the pointer; past an end it
// follows with a rubber-band resistance (Elastic) or stops (Clamped). On release it keeps the drag's
// velocity, slowing by decelerationRate per second (inertia), and an elastic end springs back to the
// bounds within about elasticity seconds. Motion runs on unscaled time in LateUpdate.
//
// Normalized positions are 0..1 of the hidden length: vertical 0 shows the bottom of the content and 1
// the top; horizontal 0 the left and 1 the right.
//
// Template type "ScrollRect", every field optional:
//   {"type": "ScrollRect", "content": "Viewport/Content" (child path; default: the first child of the
//    viewport), "viewport": "Viewport" (default: this object), "horizontal": true, "vertical": true,
//    "movementType": "Elastic" | "Clamped" | "Unrestricted", "elasticity": 0.1, "inertia": true,
//    "decelerationRate": 0.135}
class ScrollRect : public Cloneable<ScrollRect>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Normalized position after every change of position or bounds (from LateUpdate or a setter).
    UiAction<glm::vec2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override;

    [[nodiscard]] RectTransform* Content() const;
    void SetContent(RectTransform* content);
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);

    [[nodiscard]] glm::vec2 Velocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }

    [[nodiscard]] glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    [[nodiscard]] float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOn(value, 0); }
    [[nodiscard]] float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOn(value, 1); }

    // In the viewport's local units: the viewport's rectangle and the content's bounds (grown to the
    // viewport's size when smaller, as the scroll limits see it).
    [[nodiscard]] UiRect ViewBounds();
    [[nodiscard]] UiRect ContentBounds();
    // How far the content lies past its limits (zero inside them), viewport units.
    [[nodiscard]] glm::vec2 OutOfBounds();

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterScrollRect(ComponentRegistry& registry);

    void UpdateBounds();
    [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPositionOn(float value, int axis);
    bool LocalCursor(glm::vec2 screen, glm::vec2& local) const;
    void NotifyIfChanged();

    std::string m_contentPath;
    std::string m_viewportPath;
    Watched<RectTransform> m_content;
    Watched<RectTransform> m_viewport;

    bool m_dragging = false;
    glm::vec2 m_velocity{0.0f};
    glm::vec2 m_pointerStart{0.0f};
    glm::vec2 m_contentStart{0.0f};
    UiRect m_viewBounds;
    UiRect m_contentBounds;
    bool m_hasPrevious = false;
    glm::vec2 m_prevPosition{0.0f};
    UiRect m_prevViewBounds;
    UiRect m_prevContentBounds;
};

void RegisterScrollRect(ComponentRegistry& registry);

}  // namespace platform
