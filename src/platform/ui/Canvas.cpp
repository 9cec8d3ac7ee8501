// Canvas: screen sync and placement, coordinate conversions, the canvas list and the draw-list walk.
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace platform {
namespace {

// Fits screen-space canvases to the screen, converts points between world, screen and local space,
// and flattens a hierarchy into a draw list. Enabled canvases sit in one shared list, which
// RootCanvases filters and sorts. Awake makes the canvas the driver of its RectTransform, and
// asking that for its Rect is how ScaleFactor and BuildDrawList refresh size and placement before
// using them. The conversions use the screen size of the last sync. Walk fills the list and also
// writes canvas, depth and inherited alpha back into each graphic.
struct EnabledCanvas {
    Canvas* canvas;
    uint64_t serial;
};

std::vector<EnabledCanvas>& EnabledCanvases() {
    static std::vector<EnabledCanvas> list;
    return list;
}

uint64_t s_nextSerial = 1;

UiEventCamera& DefaultEventCamera() {
    static UiEventCamera camera;
    return camera;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance) {
    glm::vec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace

// What a node inherits from above. It is passed by value, so a group or mask affects its own
// subtree and never a sibling. The clip is an index into m_drawList.clips, with -1 for none.
struct Canvas::WalkState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    int clip;
};

// m_rect is left out because it points into the original's object; the copy finds its own in
// Awake.
Canvas::Canvas(const Canvas& other)
    : Cloneable<Canvas>(other),
      renderMode(other.renderMode),
      sortOrder(other.sortOrder),
      scaler(other.scaler),
      m_eventCamera(other.m_eventCamera) {}

Canvas::~Canvas() = default;

void Canvas::Awake() {
    m_rect = gameObject().GetComponent<RectTransform>();
    if (m_rect == nullptr) {
        m_rect = &gameObject().AddComponent<RectTransform>();
    }
    m_rect->SetDriver(this);
}

void Canvas::OnDestroy() {
    if (m_rect != nullptr) {
        // Keeps the RectTransform from holding a driver that is about to be gone.
        m_rect->SetDriver(nullptr);
    }
}

void Canvas::OnEnable() {
    UiRegistry::Add(gameObject(), &UiNode::canvas, this);
    m_enableSerial = s_nextSerial++;
    EnabledCanvases().push_back({this, m_enableSerial});
}

void Canvas::OnDisable() {
    UiRegistry::Remove(gameObject(), &UiNode::canvas, this);
    auto& list = EnabledCanvases();
    // Keeps the remaining canvases in enable order, which decides ties in RootCanvases.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const EnabledCanvas& e) { return e.canvas == this; }),
        list.end());
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const EnabledCanvas& entry : EnabledCanvases()) {
        if (entry.canvas->IsRootCanvas()) {
            out.push_back(entry.canvas);
        }
    }
    // Insertion sort: stable, and no temporary buffer (a handful of canvases, every frame).
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t at = i;
        // The strict comparison keeps equal orders in enable order: 2, 0, 2 becomes 0, 2, 2 with
        // the first 2 still ahead of the second.
        for (; at > 0 && out[at - 1]->sortOrder > moving->sortOrder; --at) {
            out[at] = out[at - 1];
        }
        out[at] = moving;
    }
}

// Only enabled canvases are registered, so a canvas below a disabled one counts as a root.
bool Canvas::IsRootCanvas() const {
    for (const Transform* at = transform().Parent(); at != nullptr; at = at->Parent()) {
        if (const UiNode* node = UiRegistry::Find(&at->gameObject()); node != nullptr && node->canvas) {
            return false;
        }
    }
    return true;
}

RectTransform& Canvas::rectTransform() const {
    assert(m_rect != nullptr &&
           "Canvas::rectTransform: used before Awake (add the canvas to a scene object)");
    return *m_rect;
}

float Canvas::ScaleFactor() {
    if (!IsScreenSpace()) {
        return 1.0f;
    }
    (void)rectTransform().Rect();
    return m_scale;
}

bool Canvas::DrivesRectTransform() const {
    return IsScreenSpace() && IsActiveAndEnabled() && IsRootCanvas();
}

// Scale and size are recomputed only when the screen or the scaler changed, but placement is
// checked on every call because the transform can be moved in between. A 1920x1080 screen at scale
// 2 gives a size of 960x540, which the transform's scale brings back to full pixels.
glm::vec2 Canvas::SyncScreen() {
    glm::vec2 screen = Screen::Size();
    if (screen != m_screen || !(scaler == m_syncedScaler)) {
        m_screen = screen;
        m_syncedScaler = scaler;
        m_scale = CanvasScaleFactor(screen, scaler);
        m_size = screen / m_scale;
    }
    PlaceOnScreen(screen);
    return m_size;
}

void Canvas::PlaceOnScreen(glm::vec2 screen) {
    Transform& own = transform();
    glm::vec2 pivot = m_rect->Pivot();
    // One world unit is one pixel, with the canvas's lower left corner at the origin: a pivot of
    // (0.5, 0.5) on 1920x1080 goes to (960, 540, 0).
    glm::vec3 wanted{pivot.x * screen.x, pivot.y * screen.y, 0.0f};
    glm::quat rotation = own.Rotation();
    // A unit quaternion with w near 1 or -1 is no rotation, hence the absolute value. Like the
    // checks below, this writes to the transform only when it is off.
    if (std::abs(rotation.w) < 1.0f - 1e-6f) {
        own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    glm::vec3 parentScale = own.Parent() != nullptr ? own.Parent()->LossyScale() : glm::vec3(1.0f);
    // Cancels the parent's scale so the world scale comes out as m_scale: under a parent scaled by
    // 2, a factor of 1 needs a local scale of 0.5.
    glm::vec3 scale = glm::vec3(m_scale) / parentScale;
    if (!Near(own.LocalScale(), scale, 1e-6f * m_scale)) {
        own.SetLocalScale(scale);
    }
    if (!Near(own.Position(), wanted, 1e-3f)) {
        own.SetPosition(wanted);
    }
}

glm::mat4 Canvas::WorldToOutput() const {
    if (!IsScreenSpace()) {
        return glm::mat4(1.0f);
    }
    // Maps y-up world to y-down output and flattens z. The matrix is indexed by column, so [3][1]
    // is the y offset: at height 1080, y 1080 maps to 0 and y 0 to 1080.
    glm::mat4 flip(1.0f);
    flip[1][1] = -1.0f;
    flip[2][2] = 0.0f;
    flip[3][1] = m_screen.y;
    return flip;
}

bool Canvas::WorldToScreen(glm::vec3 world, glm::vec2& screen) const {
    if (IsScreenSpace()) {
        screen = {world.x, m_screen.y - world.y};
        return true;
    }
    // The canvas's own camera goes first, then the shared default; with neither valid the
    // conversion fails.
    const UiEventCamera& camera = m_eventCamera.Valid() ? m_eventCamera : DefaultEventCamera();
    return camera.Valid() && camera.worldToScreen(world, screen);
}

bool Canvas::ScreenPointToRay(glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) const {
    if (IsScreenSpace()) {
        origin = {screen.x, m_screen.y - screen.y, 0.0f};
        direction = {0.0f, 0.0f, -1.0f};
        return true;
    }
    const UiEventCamera& camera = m_eventCamera.Valid() ? m_eventCamera : DefaultEventCamera();
    return camera.Valid() && camera.screenPointToRay(screen, origin, direction);
}

// Intersects the pointer's ray with the z = 0 plane of the given space. On failure `local` is left
// as it was.
bool Canvas::ScreenToLocal(const Transform& space, glm::vec2 screen, glm::vec2& local) const {
    glm::vec3 origin;
    glm::vec3 direction;
    if (!ScreenPointToRay(screen, origin, direction)) {
        return false;
    }
    glm::mat4 toLocal = space.WorldToLocalMatrix();
    glm::vec3 from = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    // A w of 0 leaves translation out, since this is a direction.
    glm::vec3 along = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    // The ray runs parallel to the plane and never meets it.
    if (std::abs(along.z) < 1e-9f) {
        return false;
    }
    // Solves from.z + distance * along.z = 0: a start at z 10 with a slope of -2 gives 5.
    float distance = -from.z / along.z;
    // A negative distance puts the plane behind the ray's start. Screen space accepts it, because
    // its ray starts at z 0 and an element may lie on either side.
    if (!IsScreenSpace() && distance < 0.0f) {
        return false;
    }
    local = glm::vec2(from) + distance * glm::vec2(along);
    return true;
}

void Canvas::SetDefaultEventCamera(UiEventCamera camera) {
    DefaultEventCamera() = std::move(camera);
}

GraphicRaycaster* Canvas::Raycaster() const {
    const UiNode* node = UiRegistry::Find(&gameObject());
    return node != nullptr ? node->raycaster : nullptr;
}

// The returned list is a member that the next call overwrites; clearing it keeps its capacity.
const UiDrawList& Canvas::BuildDrawList() {
    m_drawList.items.clear();
    m_drawList.clips.clear();
    (void)rectTransform().Rect();  // brings the screen size and the canvas placement up to date
    Walk(transform(), {1.0f, true, true, -1});
    return m_drawList;
}

// Visits a node before its children and children in order, so later graphics get a higher depth.
// It does not stop at nested canvases: their graphics join this list and are assigned to this
// canvas.
void Canvas::Walk(const Transform& node, WalkState state) {
    const GameObject& object = node.gameObject();
    if (!object.ActiveSelf()) {
        return;
    }
    if (const UiNode* ui = UiRegistry::Find(&object)) {
        if (const CanvasGroup* group = ui->group) {
            if (group->ignoreParentGroups) {
                // Drops the inherited alpha and flags but keeps the clip, so such a group is still
                // cut off by masks above it.
                state = {group->alpha, group->interactable, group->blocksRaycasts, state.clip};
            } else {
                // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25.
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
        // Handled before the graphic, so a mask also clips the graphic on its own object.
        // World-space canvases collect no clips.
        if (ui->mask != nullptr && ui->mask->rectTransform() != nullptr && IsScreenSpace()) {
            UiRect clip;
            if (ui->mask->rectTransform()->GetScreenRect(clip)) {
                if (state.clip >= 0) {
                    // A nested mask can only narrow the area its parents leave.
                    clip = clip.Intersect(m_drawList.clips[static_cast<size_t>(state.clip)]);
                }
                m_drawList.clips.push_back(clip);
                state.clip = static_cast<int>(m_drawList.clips.size() - 1);
            }
        }
        if (Graphic* graphic = ui->graphic) {
            if (graphic->m_canvas.Get() != this) {
                graphic->m_canvas = this;
            }
            // Read before the push, so the depth equals the item's index in the list.
            graphic->m_depth = static_cast<int>(m_drawList.items.size());
            graphic->m_inheritedAlpha = state.alpha;
            m_drawList.items.push_back(
                {graphic, state.alpha, state.interactable, state.blocksRaycasts, state.clip});
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        Walk(*node.GetChild(i), state);
    }
}

void RegisterCanvas(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas", [](TemplateFields& fields) {
        auto canvas = std::make_unique<Canvas>();
        canvas->renderMode =
            fields.Enum<CanvasRenderMode>("renderMode",
                                          {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                           {"WorldSpace", CanvasRenderMode::WorldSpace}},
                                          canvas->renderMode);
        canvas->sortOrder = fields.Get<int>("sortOrder", 0);
        canvas->scaler.referenceResolution =
            fields.Get<glm::vec2>("referenceResolution", canvas->scaler.referenceResolution);
        if (canvas->scaler.referenceResolution.x <= 0.0f || canvas->scaler.referenceResolution.y <= 0.0f) {
            fields.Error("referenceResolution", "both sides must be > 0");
        }
        canvas->scaler.matchMode =
            fields.Enum<ScreenMatchMode>("screenMatchMode",
                                         {{"Expand", ScreenMatchMode::Expand},
                                          {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                          {"Shrink", ScreenMatchMode::Shrink}},
                                         canvas->scaler.matchMode);
        canvas->scaler.matchWidthOrHeight = fields.Get<float>("matchWidthOrHeight", 0.0f);
        // Both ends are allowed: 0 and 1 pass, 1.2 is reported.
        if (canvas->scaler.matchWidthOrHeight < 0.0f || canvas->scaler.matchWidthOrHeight > 1.0f) {
            fields.Error("matchWidthOrHeight", "must be within 0..1");
        }
        return canvas;
    });
}

}  // namespace platform
