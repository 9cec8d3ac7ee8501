// RectTransform: a UI object's rectangle laid out from anchors in its parent's rectangle, in canvas units.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

class Canvas;
class ComponentRegistry;
class TemplateFields;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// How it relates to the object's Transform: the Transform stays the truth for placement in space. The
// RectTransform writes the Transform's local x and y (the pivot's place relative to the parent's pivot,
// in the parent's canvas units, y up) when its layout changes, and reads them back when someone else
// moved the object (a tween, Transform::SetParent with keepWorld, game code setting localPosition): the
// difference becomes the new anchored position, so both ways of moving a UI object agree. Local z,
// rotation and scale are the Transform's own and are never touched (scale tweens keep working).
//
// Layout runs when something it depends on changes, never as a per-frame pass: a setter lays the object
// out at once, and a rectangle that changed size lays out the RectTransforms of its children (so a parent
// resize places the whole subtree). A screen resize reaches the tree on the next read of any rectangle
// under the canvas (the UI event step reads them first thing every frame). A Transform move made by
// others is folded into the anchored position on the next read of this rectangle.
//
// An object whose parent has no RectTransform (a window just instantiated, a world-space canvas) is laid
// out in a zero-size parent: its rectangle is sizeDelta around the pivot and its Transform position is
// left alone. A root screen canvas drives its own RectTransform (see Canvas).
//
// Template member "rect" (type "RectTransform"), every field optional:
//   {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//    "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}
// or, for a stretched rectangle, "offsetMin": [left, bottom] / "offsetMax": [-right, -top] in place of
// anchoredPosition and sizeDelta (Unity-style insets). "stretch": true is shorthand for anchors (0, 0) to
// (1, 1).
class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;
    // Copies the settings; the layout cache starts empty.
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    [[nodiscard]] glm::vec2 AnchorMin() const { return m_anchorMin; }
    [[nodiscard]] glm::vec2 AnchorMax() const { return m_anchorMax; }
    [[nodiscard]] glm::vec2 Pivot() const { return m_pivot; }
    // The pivot's offset from the anchor reference point, canvas units, y up.
    [[nodiscard]] glm::vec2 AnchoredPosition() const;
    // Size minus the anchors' span of the parent's size.
    [[nodiscard]] glm::vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Insets of the lower-left and upper-right corners from their anchors.
    [[nodiscard]] glm::vec2 OffsetMin() const;
    [[nodiscard]] glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Makes the rectangle that wide (or tall) with the current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors (0, 0)-(1, 1), zero offsets: fills the parent.
    void SetFullStretch();

    // The laid-out rectangle in its own local space (canvas units, y up, origin at the pivot).
    [[nodiscard]] UiRect Rect() const;
    [[nodiscard]] glm::vec2 Size() const { return Rect().size; }
    // Corners bottom-left, top-left, top-right, bottom-right: local (z 0) and in world space.
    void GetLocalCorners(glm::vec3 out[4]) const;
    void GetWorldCorners(glm::vec3 out[4]) const;
    // The axis-aligned bounds of the rectangle in screen pixels (y down); false when the object is under
    // no canvas (or a world canvas has no event camera).
    bool GetScreenRect(UiRect& out) const;
    // The root canvas above this object (or on it), or nullptr.
    [[nodiscard]] Canvas* RootCanvas() const;
    // The nearest RectTransform on the parent object, or nullptr.
    [[nodiscard]] RectTransform* ParentRect() const;

    // Changes whenever Rect() changes (size or pivot; moving does not change it).
    [[nodiscard]] uint64_t RectVersion() const;

    // Canvas only: a root screen canvas sizes this rectangle from the screen and places the object.
    void SetDriver(Canvas* canvas) { m_driver = canvas; }

    // The template factory (fields above the class comment).
    [[nodiscard]] static std::unique_ptr<RectTransform> FromFields(TemplateFields& fields);

protected:
    void Awake() override;

private:
    void EnsureLayout() const;
    void MarkDirty() {
        m_dirty = true;
        EnsureLayout();
    }
    void LayOutChildren() const;
    void RefreshParent() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    // Mutable: a layout read folds a Transform move made by others into it.
    mutable glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
    Canvas* m_driver = nullptr;

    // Layout cache (filled by EnsureLayout).
    mutable bool m_dirty = true;
    mutable bool m_hasWritten = false;
    mutable bool m_parentChanged = false;
    mutable UiRect m_rect;
    mutable uint64_t m_rectVersion = 1;
    mutable glm::vec2 m_anchorRef{0.0f};
    mutable glm::vec3 m_written{0.0f};
    mutable const void* m_parentTransform = nullptr;
    mutable Watched<RectTransform> m_parent;
    mutable uint64_t m_parentVersion = 0;
};

void RegisterRectTransform(ComponentRegistry& registry);

}  // namespace platform
