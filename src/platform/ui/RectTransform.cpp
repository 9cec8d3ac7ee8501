// RectTransform: anchor layout, the read-back of Transform moves, and corner conversions.
#include "platform/ui/RectTransform.hpp"

#include <glm/common.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {
namespace {

// Versions are unique across all rectangles, so a new parent never looks like the old one.
uint64_t s_nextVersion = 1;

}  // namespace

// Copies only the layout settings. Parent link, driver, built rectangle, version and last written
// position start at their defaults, so the copy works out its own layout.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform>(other),
      m_anchorMin(other.m_anchorMin),
      m_anchorMax(other.m_anchorMax),
      m_pivot(other.m_pivot),
      m_anchoredPosition(other.m_anchoredPosition),
      m_sizeDelta(other.m_sizeDelta) {}

RectTransform::~RectTransform() = default;

void RectTransform::Awake() {
    MarkDirty();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    EnsureLayout();
    return m_anchoredPosition;
}

// The setters run EnsureLayout before changing anything, so a pending outside move of the
// Transform is turned into an anchored position under the old anchors and pivot.
void RectTransform::SetAnchorMin(glm::vec2 value) {
    EnsureLayout();
    m_anchorMin = value;
    MarkDirty();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    EnsureLayout();
    m_anchorMax = value;
    MarkDirty();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    EnsureLayout();
    m_anchorMin = min;
    m_anchorMax = max;
    MarkDirty();
}

void RectTransform::SetPivot(glm::vec2 value) {
    EnsureLayout();
    m_pivot = value;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Without this call a pending Transform move would still differ from m_written, and the next
    // layout would overwrite the new value with it.
    EnsureLayout();
    m_anchoredPosition = value;
    MarkDirty();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    EnsureLayout();
    m_sizeDelta = value;
    MarkDirty();
}

// Distance from the low anchor to the low edge. With sizeDelta 100, pivot 0.5 and position 10,
// OffsetMin is -40 and OffsetMax is 60.
glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - m_sizeDelta * m_pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot);
}

// Moves the low edge and leaves the high edge in place. From offsets -40 and 60 (pivot 0.5,
// position 10), setting -20 gives offset 20, sizeDelta 80 and position 20, so OffsetMax is still
// 60. The OffsetMin call also brings the layout up to date before the fields change.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (glm::vec2(1.0f) - m_pivot);
    MarkDirty();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    MarkDirty();
}

// The anchors already contribute their span of the parent, so sizeDelta holds the remainder:
// parent 400, anchors 0.25 to 0.75 and size 300 give 300 - 200 = 100. Without a parent rectangle,
// sizeDelta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    EnsureLayout();
    auto a = static_cast<int>(axis);
    float parentSize = m_parent != nullptr ? m_parent->m_rect.size[a] : 0.0f;
    m_sizeDelta[a] = size - parentSize * (m_anchorMax[a] - m_anchorMin[a]);
    MarkDirty();
}

void RectTransform::SetFullStretch() {
    EnsureLayout();
    m_anchorMin = glm::vec2(0.0f);
    m_anchorMax = glm::vec2(1.0f);
    m_anchoredPosition = glm::vec2(0.0f);
    m_sizeDelta = glm::vec2(0.0f);
    MarkDirty();
}

UiRect RectTransform::Rect() const {
    EnsureLayout();
    return m_rect;
}

uint64_t RectTransform::RectVersion() const {
    EnsureLayout();
    return m_rectVersion;
}

RectTransform* RectTransform::ParentRect() const {
    RefreshParent();
    return m_parent.Get();
}

void RectTransform::RefreshParent() const {
    const Transform* parent = transform().Parent();
    // The cached parent holds while the Transform parent is the same and its rectangle was either
    // absent at lookup or is still alive. A remembered address that now reads as null forces a new
    // lookup.
    if (parent == m_parentTransform && (m_parent.Address() == nullptr || m_parent != nullptr)) {
        return;
    }
    m_parentTransform = parent;
    m_parent = parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    m_parentVersion = 0;
    m_parentChanged = true;
    m_dirty = true;
}

// Lazy layout behind the getters and setters. It lays out the parent first, then recomputes only
// if this rectangle is dirty, the parent's version changed or the Transform was moved from
// outside.
void RectTransform::EnsureLayout() const {
    // A driven rectangle takes its size from the driver; anchors and sizeDelta play no part and
    // its Transform is not written here.
    if (m_driver != nullptr && m_driver->DrivesRectTransform()) {
        glm::vec2 size = m_driver->SyncScreen();
        UiRect rect{-m_pivot * size, size};
        m_dirty = false;
        if (rect != m_rect) {
            m_rect = rect;
            m_rectVersion = s_nextVersion++;
            LayOutChildren();
        }
        return;
    }
    RefreshParent();
    UiRect parentRect;
    if (m_parent != nullptr) {
        parentRect = m_parent->Rect();
        if (m_parent->m_rectVersion != m_parentVersion) {
            m_parentVersion = m_parent->m_rectVersion;
            m_dirty = true;
        }
    }
    Transform& own = transform();
    glm::vec3 local = own.LocalPosition();
    // An exact comparison with the last position written here detects moves made directly on the
    // Transform. It needs a parent rectangle and an earlier write.
    bool movedByOthers = m_parent != nullptr && m_hasWritten && local != m_written;
    if (!m_dirty && !movedByOthers) {
        return;
    }

    // Example on one axis: parent min -200 and size 400, anchors 0.25 and 0.75 give -100 and 100.
    // With sizeDelta 20 the size is 220, and pivot 0.5 puts the rectangle's min at -110.
    glm::vec2 anchorLow = parentRect.min + m_anchorMin * parentRect.size;
    glm::vec2 anchorHigh = parentRect.min + m_anchorMax * parentRect.size;
    glm::vec2 size = anchorHigh - anchorLow + m_sizeDelta;
    UiRect rect{-m_pivot * size, size};
    // The rectangle is relative to the pivot, so moving it alone changes neither the version nor
    // the children's layout.
    bool resized = rect != m_rect;
    if (resized) {
        m_rect = rect;
        m_rectVersion = s_nextVersion++;
    }
    m_dirty = false;
    bool parentChanged = m_parentChanged;
    m_parentChanged = false;
    if (m_parent == nullptr) {
        // Laid out in no parent rectangle: the Transform keeps its own position.
        m_anchorRef = glm::vec2(0.0f);
        // Forgets the last write, so a position set while there is no parent rectangle is not
        // taken for a move once there is one.
        m_hasWritten = false;
        if (resized) {
            LayOutChildren();
        }
        return;
    }
    glm::vec2 anchorRef = anchorLow + (anchorHigh - anchorLow) * m_pivot;
    // Someone moved the Transform since the last layout: that move becomes the anchored position. After
    // a re-parent that kept the world placement the local position is relative to the new parent.
    if (movedByOthers) {
        // Under the same parent the old reference applies, since the move was made from there:
        // reference 0 and a move to 25 store 25, and if the parent's resize shifts the reference
        // to 50, the result lands at 75.
        m_anchoredPosition = glm::vec2(local) - (parentChanged ? anchorRef : m_anchorRef);
    }
    m_anchorRef = anchorRef;
    // Layout owns x and y only; z stays as the Transform has it.
    glm::vec3 placed{m_anchorRef + m_anchoredPosition, local.z};
    m_written = placed;
    m_hasWritten = true;
    if (placed != local) {
        own.SetLocalPosition(placed);
    }
    // Children come last because each asks this rectangle for its layout again. By now the dirty
    // flag is clear and m_written matches, so that nested call returns early.
    if (resized) {
        LayOutChildren();
    }
}

void RectTransform::LayOutChildren() const {
    const Transform& own = transform();
    for (int i = 0; i < own.ChildCount(); ++i) {
        if (auto* child = own.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
            child->EnsureLayout();
        }
    }
}

void RectTransform::GetLocalCorners(glm::vec3 out[4]) const {
    UiRect rect = Rect();
    glm::vec2 max = rect.Max();
    out[0] = {rect.min.x, rect.min.y, 0.0f};
    out[1] = {rect.min.x, max.y, 0.0f};
    out[2] = {max.x, max.y, 0.0f};
    out[3] = {max.x, rect.min.y, 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    // Must precede the matrix read, because bringing the layout up to date can move the Transform.
    GetLocalCorners(out);
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        out[i] = glm::vec3(toWorld * glm::vec4(out[i], 1.0f));
    }
}

// Walks all the way up without stopping at the first canvas, so the outermost one wins.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* at = &transform(); at != nullptr; at = at->Parent()) {
        if (const UiNode* node = UiRegistry::Find(&at->gameObject()); node != nullptr && node->canvas) {
            found = node->canvas;
        }
    }
    return found;
}

bool RectTransform::GetScreenRect(UiRect& out) const {
    Canvas* canvas = RootCanvas();
    if (canvas == nullptr) {
        return false;
    }
    glm::vec3 corners[4];
    GetWorldCorners(corners);
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 screen;
        if (!canvas->WorldToScreen(corners[i], screen)) {
            return false;
        }
        // The first corner seeds both bounds; starting from zero would stretch them to the screen
        // origin. Taking min and max per corner also copes with a flipped y axis and rotation.
        lo = i == 0 ? screen : glm::min(lo, screen);
        hi = i == 0 ? screen : glm::max(hi, screen);
    }
    out = {lo, hi - lo};
    return true;
}

std::unique_ptr<RectTransform> RectTransform::FromFields(TemplateFields& fields) {
    auto rect = std::make_unique<RectTransform>();
    if (fields.Get<bool>("stretch", false)) {
        rect->m_anchorMin = glm::vec2(0.0f);
        rect->m_anchorMax = glm::vec2(1.0f);
        rect->m_sizeDelta = glm::vec2(0.0f);
    }
    // Values set by "stretch" serve as defaults here, so explicit fields override them.
    rect->m_anchorMin = fields.Get<glm::vec2>("anchorMin", rect->m_anchorMin);
    rect->m_anchorMax = fields.Get<glm::vec2>("anchorMax", rect->m_anchorMax);
    rect->m_pivot = fields.Get<glm::vec2>("pivot", rect->m_pivot);
    rect->m_anchoredPosition = fields.Get<glm::vec2>("anchoredPosition", rect->m_anchoredPosition);
    rect->m_sizeDelta = fields.Get<glm::vec2>("sizeDelta", rect->m_sizeDelta);
    bool hasOffsets = fields.Has("offsetMin") || fields.Has("offsetMax");
    if (hasOffsets) {
        if (fields.Has("anchoredPosition") || fields.Has("sizeDelta")) {
            fields.Error("offsetMin", "give either offsetMin/offsetMax or anchoredPosition/sizeDelta");
        }
        glm::vec2 low = fields.Get<glm::vec2>("offsetMin", glm::vec2(0.0f));
        glm::vec2 high = fields.Get<glm::vec2>("offsetMax", glm::vec2(0.0f));
        // Offsets become the stored form: low 10 and high -10 with pivot 0.5 give sizeDelta -20
        // and position 10 - 10 = 0. An offset that is not given counts as 0.
        rect->m_sizeDelta = high - low;
        rect->m_anchoredPosition = low + rect->m_sizeDelta * rect->m_pivot;
    }
    return rect;
}

void RegisterRectTransform(ComponentRegistry& registry) {
    registry.Register<RectTransform>(
        "RectTransform", [](TemplateFields& fields) { return RectTransform::FromFields(fields); });
}

}  // namespace platform
