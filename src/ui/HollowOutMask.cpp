// HollowOutMask: the hole's bounds, the frame mesh and the hole hit filter.
#include "ui/HollowOutMask.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/RectTransform.hpp"

#include <glm/common.hpp>

// Draws a coloured rectangle with an optional hole and decides which screen points it catches.
// ComputeBounds writes the corner points; the mesh and the hit test both read them, so taps follow
// the hole as it was last computed. Awake has to set outer_trans first, as ComputeBounds leaves
// the corners untouched without it. A copy takes over the hole's path but not its rectangle, and
// finds its own on waking.
HollowOutMask::HollowOutMask(const HollowOutMask& other)
    : platform::Cloneable<HollowOutMask, platform::CustomMeshGraphic>(other),
      realtimeRefresh(other.realtimeRefresh),
      m_innerPath(other.m_innerPath) {}

HollowOutMask::~HollowOutMask() = default;

void HollowOutMask::Awake() {
    CustomMeshGraphic::Awake();
    outer_trans = &rectTransform();
    // A hole already set through SetInner wins over the path from the template.
    if (!m_innerPath.empty() && inner_trans == nullptr) {
        platform::GameObject* hole = gameObject().Find(m_innerPath);
        platform::RectTransform* rect =
            hole != nullptr ? hole->GetComponent<platform::RectTransform>() : nullptr;
        if (rect == nullptr) {
            platform::Log::Error("HollowOutMask on '{0}': the hole \"{1}\" has no rectangle",
                                 gameObject().Name(), m_innerPath);
        }
        SetInner(rect);
    }
    RefreshView();
}

void HollowOutMask::Update() {
    // With the flag off, a hole that moves by itself goes unnoticed until the next rebuild or
    // RefreshView.
    if (realtimeRefresh) {
        RefreshView();
    }
}

void HollowOutMask::SetInner(platform::RectTransform* inner) {
    inner_trans = inner;
    RefreshView();
}

bool HollowOutMask::HasHole() const {
    return inner_trans != nullptr;
}

void HollowOutMask::RefreshView() {
    ComputeBounds();
    SetVerticesDirty();
}

void HollowOutMask::ComputeBounds() {
    if (outer_trans == nullptr) {
        return;
    }
    platform::UiRect outer = outer_trans->Rect();
    outer_lb = outer.min;
    outer_rt = outer.Max();
    if (!HasHole()) {
        return;
    }
    // The hole's corners in this rectangle's space: read its layout first, then map its world corners.
    (void)inner_trans->Rect();
    glm::vec3 corners[4];
    inner_trans->GetWorldCorners(corners);
    glm::vec2 lo(0.0f);
    glm::vec2 hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 local = outer_trans->transform().InverseTransformPoint(corners[i]);
        glm::vec2 point(local.x, local.y);
        // The first corner starts both bounds. Starting from the zeros above would pull the origin
        // into the box: a hole from x 100 to 200 would come out as 0 to 200. For a turned hole the
        // result is the upright box around its corners.
        lo = i == 0 ? point : glm::min(lo, point);
        hi = i == 0 ? point : glm::max(hi, point);
    }
    inner_lb = lo;
    inner_rt = hi;
}

void HollowOutMask::OnPopulateMesh(platform::UiMesh& mesh) {
    // Computed again here because a rebuild can come from a change of size, with no RefreshView
    // before it.
    ComputeBounds();
    if (!HasHole()) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    glm::vec4 color = Color();
    glm::vec2 uv(0.0f);
    // 0..3 the outer corners, 4..7 the hole's: left-bottom, left-top, right-top, right-bottom.
    const glm::vec2 corners[8] = {outer_lb, {outer_lb.x, outer_rt.y}, outer_rt, {outer_rt.x, outer_lb.y},
                                  inner_lb, {inner_lb.x, inner_rt.y}, inner_rt, {inner_rt.x, inner_lb.y}};
    for (const glm::vec2& corner : corners) {
        (void)mesh.AddVertex(corner, uv, color);
    }
    // Two triangles for each side of the frame, in the order left, top, right, bottom; the quad 4,
    // 5, 6, 7 is left out and forms the hole. The indices count from 0, so the eight corners have
    // to be the first vertices of the mesh.
    mesh.AddTriangle(0, 1, 4);
    mesh.AddTriangle(1, 4, 5);
    mesh.AddTriangle(1, 5, 2);
    mesh.AddTriangle(2, 5, 6);
    mesh.AddTriangle(2, 6, 3);
    mesh.AddTriangle(6, 3, 7);
    mesh.AddTriangle(4, 7, 3);
    mesh.AddTriangle(0, 4, 3);
}

bool HollowOutMask::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    if (!HasHole()) {
        return true;
    }
    glm::vec2 local;
    // A point that cannot be mapped into this rectangle counts as outside the hole and stays
    // blocked.
    if (!ScreenPointToLocal(screenPoint, local)) {
        return true;
    }
    // The edges belong to the hole: with x bounds of 100 and 200, a tap at 200 goes through and
    // one at 201 is blocked.
    bool inHole =
        local.x >= inner_lb.x && local.x <= inner_rt.x && local.y >= inner_lb.y && local.y <= inner_rt.y;
    return !inHole;
}

void RegisterHollowOutMask(platform::ComponentRegistry& registry) {
    registry.Register<HollowOutMask>("HollowOutMask", [](platform::TemplateFields& fields) {
        auto mask = std::make_unique<HollowOutMask>();
        mask->ReadGraphicFields(fields);
        // Only the path is stored here; Awake looks the rectangle up, so each copy finds the hole
        // below its own object.
        mask->m_innerPath = fields.ChildPath("inner");
        mask->realtimeRefresh = fields.Get<bool>("realtimeRefresh", false);
        return mask;
    });
}
