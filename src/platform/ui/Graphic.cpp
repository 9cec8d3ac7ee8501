// Graphic: settings, registration with the UI table, and the two cached meshes.
#include "platform/ui/Graphic.hpp"

#include <cassert>

#include "platform/core/GameObject.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Shadow.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {

// Builds and caches the mesh of one drawable UI element in two stages. LocalMesh gathers geometry
// in the rectangle's own space through OnPopulateMesh, lets a shadow on the object alter it, and
// counts the rebuild. Mesh then transforms that geometry by the current placement, multiplies in
// tint and inherited alpha, and uses the count to tell whether its cached copy is still current.
// Enabling enters the graphic in UiRegistry and disabling withdraws it; Awake must run first,
// because it finds or adds the rectangle.
Graphic::Graphic(const Graphic& other)
    : Component(other), m_color(other.m_color), m_raycastTarget(other.m_raycastTarget) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(glm::vec4 color) {
    // Colour is baked into the local vertices, so a real change forces a rebuild, while setting
    // the same value keeps the cache.
    if (color != m_color) {
        m_color = color;
        m_geometryDirty = true;
    }
}

void Graphic::SetTint(glm::vec4 tint) {
    // The dirty flag stays untouched: Mesh compares the combined multiplier, so a new tint redoes
    // only the output copy.
    m_tint = tint;
}

RectTransform& Graphic::rectTransform() const {
    assert(m_rect != nullptr &&
           "Graphic::rectTransform: used before Awake (add the graphic to a scene object)");
    return *m_rect;
}

void Graphic::Awake() {
    m_rect = gameObject().GetComponent<RectTransform>();
    if (m_rect == nullptr) {
        m_rect = &gameObject().AddComponent<RectTransform>();
    }
}

void Graphic::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::graphic, this);
    m_geometryDirty = true;
}

void Graphic::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::graphic, this);
    m_canvas = nullptr;
    m_depth = -1;
}

bool Graphic::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    (void)rectTransform().Rect();  // lays out (and so places) the object first
    // Before a canvas walk has listed this graphic GetCanvas is null, so the root canvas is looked
    // up through the rectangle instead.
    Canvas* canvas = GetCanvas() != nullptr ? GetCanvas() : rectTransform().RootCanvas();
    return canvas != nullptr && canvas->ScreenToLocal(transform(), screenPoint, local);
}

void Graphic::ReadGraphicFields(TemplateFields& fields) {
    m_color = fields.Color("color", m_color);
    m_raycastTarget = fields.Get<bool>("raycastTarget", m_raycastTarget);
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    UiRect rect = rectTransform().Rect();
    mesh.AddRect(rect.min, rect.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, m_color);
}

const UiMesh& Graphic::LocalMesh() {
    UiRect rect = rectTransform().Rect();
    if (m_geometryDirty || rect != m_builtRect || GeometryStale()) {
        m_local.Clear();
        OnPopulateMesh(m_local);
        // The shadow edits the freshly populated mesh inside this branch; running it on a reused
        // mesh would apply it repeatedly.
        if (const UiNode* node = UiRegistry::Find(&gameObject()); node != nullptr && node->shadow) {
            node->shadow->ModifyMesh(m_local);
        }
        m_builtRect = rect;
        m_geometryDirty = false;
        ++m_geometryBuilds;
    }
    return m_local;
}

const UiMesh& Graphic::Mesh() {
    const UiMesh& local = LocalMesh();
    Canvas* canvas = GetCanvas();
    glm::mat4 matrix =
        (canvas != nullptr ? canvas->WorldToOutput() : glm::mat4(1.0f)) * transform().LocalToWorldMatrix();
    // Inherited alpha scales only the fourth channel: tint alpha 0.5 under inherited alpha 0.5
    // gives 0.25.
    glm::vec4 multiplier = m_tint * glm::vec4(1.0f, 1.0f, 1.0f, m_inheritedAlpha);
    // The first call cannot match, since LocalMesh has by then raised the build count to 1 while
    // m_outputOf starts at 0.
    if (m_outputOf == m_geometryBuilds && matrix == m_outputMatrix && multiplier == m_outputMultiplier) {
        return m_output;
    }
    m_output.vertices.resize(local.vertices.size());
    for (size_t i = 0; i < local.vertices.size(); ++i) {
        const UiVertex& from = local.vertices[i];
        UiVertex& to = m_output.vertices[i];
        to.position = glm::vec3(matrix * glm::vec4(from.position, 1.0f));
        to.uv = from.uv;
        to.color = from.color * multiplier;
    }
    m_output.indices = local.indices;
    m_output.glyphs = local.glyphs;
    m_output.fontSize = local.fontSize;
    m_output.bold = local.bold;
    m_outputOf = m_geometryBuilds;
    m_outputMatrix = matrix;
    m_outputMultiplier = multiplier;
    return m_output;
}

}  // namespace platform
