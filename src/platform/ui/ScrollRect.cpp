// ScrollRect: drag, inertia, elastic spring-back and normalized positions.
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {
namespace {

// Resistance of an over-stretched drag: the further past the end, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows almost in step with small distances and approaches viewSize without reaching it.
    // Stretching 100 past the end of a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target (the classic game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for long steps too, so a slow frame cannot
    // make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True once the step reached or passed the target: going from 0 to 10, an output of 10.4 is
    // set to 10 and the velocity becomes 0, so the spring does not swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

// The viewport and content pointers are left out because they belong to the other object's tree;
// the copied paths let Awake find the copy's own. Velocity, drag state and listeners are not
// carried over either.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other),
      InitializePotentialDragHandler(),
      BeginDragHandler(),
      DragHandler(),
      EndDragHandler(),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      m_contentPath(other.m_contentPath),
      m_viewportPath(other.m_viewportPath) {}

ScrollRect::~ScrollRect() = default;

// The viewport is settled first because the default content is its first child. Either one set by
// code beforehand is kept.
void ScrollRect::Awake() {
    if (m_viewport == nullptr) {
        GameObject* holder = m_viewportPath.empty() ? &gameObject() : gameObject().Find(m_viewportPath);
        if (holder == nullptr) {
            Log::Warning("ScrollRect '{}': no viewport '{}'; using its own rectangle", gameObject().Name(),
                         m_viewportPath);
            holder = &gameObject();
        }
        RectTransform* rect = holder->GetComponent<RectTransform>();
        // Adds a RectTransform if the holder has none, so the content lookup below can rely on a
        // viewport.
        SetViewport(rect != nullptr ? rect : &holder->AddComponent<RectTransform>());
    }
    if (m_content == nullptr) {
        GameObject* holder = nullptr;
        if (!m_contentPath.empty()) {
            holder = gameObject().Find(m_contentPath);
        } else if (m_viewport->transform().ChildCount() > 0) {
            holder = &m_viewport->transform().GetChild(0)->gameObject();
        }
        if (holder == nullptr) {
            Log::Warning("ScrollRect '{}': no content '{}'; nothing scrolls", gameObject().Name(),
                         m_contentPath);
        } else {
            SetContent(holder->GetComponent<RectTransform>());
        }
    }
}

// Without this, a drag or glide cut short by disabling would carry on when the object is enabled
// again.
void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
}

RectTransform* ScrollRect::Content() const {
    return m_content.Get();
}

void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
    // Forgets the last recorded state, so the jump to other content is neither measured as drag
    // speed nor reported as scrolling.
    m_hasPrevious = false;
}

RectTransform* ScrollRect::Viewport() const {
    return m_viewport.Get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
    m_hasPrevious = false;
}

// Brings both rectangles into the viewport's local space, where they can be compared even if the
// content is scaled. CalculateOffset and NotifyIfChanged read these cached bounds, so this has to
// run after anything moves and before they are used.
void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (view == nullptr || content == nullptr) {
        m_viewBounds = {};
        m_contentBounds = {};
        return;
    }
    m_viewBounds = view->Rect();
    glm::vec3 corners[4];
    content->GetWorldCorners(corners);
    glm::mat4 toView = view->transform().WorldToLocalMatrix();
    // Starts inverted, so the first corner replaces both limits.
    glm::vec2 lo{std::numeric_limits<float>::max()};
    glm::vec2 hi{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : corners) {
        glm::vec2 local{toView * glm::vec4(corner, 1.0f)};
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    // Content smaller than the view counts as view-sized, anchored by its pivot.
    glm::vec2 size = hi - lo;
    glm::vec2 centre = (lo + hi) * 0.5f;
    glm::vec2 excess = m_viewBounds.size - size;
    glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A content of height 300 at -300..0 in a view of 500 with pivot y 1 has its centre moved
        // from -150 to -250 and its size set to 500. It then spans -500..0, so short content rests
        // against the edge its pivot names.
        if (excess[axis] > 0.0f) {
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = m_viewBounds.size[axis];
        }
    }
    m_contentBounds = {centre - size * 0.5f, size};
}

UiRect ScrollRect::ViewBounds() {
    UpdateBounds();
    return m_viewBounds;
}

UiRect ScrollRect::ContentBounds() {
    UpdateBounds();
    return m_contentBounds;
}

glm::vec2 ScrollRect::OutOfBounds() {
    UpdateBounds();
    return CalculateOffset(glm::vec2(0.0f));
}

// The correction that would bring the content back over the view's edges after a move by delta;
// zero means the move is within bounds. It trusts the bounds cached by UpdateBounds. With the
// view's top at 500 and the content's top at 450 after the move, offset.y is 50.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == ScrollMovementType::Unrestricted) {
        return offset;
    }
    glm::vec2 min = m_contentBounds.min + delta;
    glm::vec2 max = m_contentBounds.Max() + delta;
    glm::vec2 viewMin = m_viewBounds.min;
    glm::vec2 viewMax = m_viewBounds.Max();
    if (horizontal) {
        // The padded content is at least as large as the view, so at most one of the two edges can
        // be inside it.
        if (min.x > viewMin.x) {
            offset.x = viewMin.x - min.x;
        } else if (max.x < viewMax.x) {
            offset.x = viewMax.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < viewMax.y) {
            offset.y = viewMax.y - max.y;
        } else if (min.y > viewMin.y) {
            offset.y = viewMin.y - min.y;
        }
    }
    return offset;
}

// Moves the content only along the enabled axes. Listeners are not told here; LateUpdate does that
// through NotifyIfChanged.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    glm::vec2 current = content->AnchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // A view scaled to nothing maps every distance to infinity: keep the content where it is.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        m_velocity = glm::vec2(0.0f);
        return;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        // The cached bounds would otherwise still describe the old position.
        UpdateBounds();
    }
}

// Runs from 0 at the left or bottom to 1 at the right or top. With the view starting at 0 with
// size 500 and the content at -300 with size 1500, 1000 is hidden and the result is 0.3.
glm::vec2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    glm::vec2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = m_contentBounds.size[axis] - m_viewBounds.size[axis];
        if (hidden <= 0.0f) {
            // Nothing to scroll, so the division is avoided: the result is 1 if the content starts
            // clearly before the view, otherwise 0.
            result[axis] = m_viewBounds.min[axis] > m_contentBounds.min[axis] + 1e-3f ? 1.0f : 0.0f;
        } else {
            result[axis] = (m_viewBounds.min[axis] - m_contentBounds.min[axis]) / hidden;
        }
    }
    return result;
}

// Each axis reports its own change, so setting both can raise onValueChanged twice, the first time
// with only x applied.
void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPositionOn(position.x, 0);
    SetNormalizedPositionOn(position.y, 1);
}

// Finds where the content's lower edge has to be and shifts the anchored position by the
// difference. With the view at 0, 1000 hidden and a value of 0.3, that edge goes to -300. The
// value is not clamped, and the horizontal and vertical switches do not block it.
void ScrollRect::SetNormalizedPositionOn(float value, int axis) {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    float hidden = m_contentBounds.size[axis] - m_viewBounds.size[axis];
    float contentMin = m_viewBounds.min[axis] - value * hidden;
    glm::vec2 anchored = content->AnchoredPosition();
    float wanted = anchored[axis] + contentMin - m_contentBounds.min[axis];
    // A view scaled to nothing (a window mid-way through its open pop) has no position to give.
    if (!std::isfinite(wanted)) {
        return;
    }
    // Differences up to 0.01 units count as already there and leave a running glide alone.
    if (std::abs(anchored[axis] - wanted) > 0.01f) {
        anchored[axis] = wanted;
        content->SetAnchoredPosition(anchored);
        // A leftover glide would carry the content away from the position just set.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
    NotifyIfChanged();
}

bool ScrollRect::LocalCursor(glm::vec2 screen, glm::vec2& local) const {
    RectTransform* view = Viewport();
    Canvas* canvas = view != nullptr ? view->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return false;
    }
    (void)view->Rect();  // lays out (and so places) the viewport first
    return canvas->ScreenToLocal(view->transform(), screen, local);
}

// Stops a glide. Elastic content that is out of bounds still springs back until OnBeginDrag sets
// m_dragging.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    RectTransform* content = Content();
    // If the cursor cannot be mapped into the viewport, no drag starts and OnDrag ignores the
    // moves that follow.
    if (content == nullptr || !LocalCursor(event.position, m_pointerStart)) {
        return;
    }
    UpdateBounds();
    m_contentStart = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* content = Content();
    glm::vec2 cursor;
    if (!m_dragging || content == nullptr || !LocalCursor(event.position, cursor)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the content stays under the
    // cursor and rounding does not add up.
    glm::vec2 position = m_contentStart + (cursor - m_pointerStart);
    // The bounds describe the content where it is now, so the wanted move is passed relative to
    // its current position.
    glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset has already put the content at its edge; this lets it go part of the
                // way past. Dragged 100 too far in a view of 500, it ends about 49.5 beyond the
                // edge.
                position[axis] -= RubberDelta(offset[axis], m_viewBounds.size[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left as measured, which is what LateUpdate glides on with.
void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

// Moves the content when no drag is active, measures the speed of a drag when one is, then reports
// changes. It uses unscaled time, so the game's time scale does not affect scrolling.
void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (dt > 0.0f && !m_dragging && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis decides for itself: outside its bounds an elastic axis springs back, even
            // with inertia off, while the other may still glide.
            if (movementType == ScrollMovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                m_velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, a speed of 200 drops to 100 in half a second.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                // Decay alone would not reach zero for a long time; below one unit per second the
                // glide ends.
                if (std::abs(m_velocity[axis]) < 1.0f) {
                    m_velocity[axis] = 0.0f;
                }
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (movementType == ScrollMovementType::Clamped) {
            // Stops a glide at the edge. The bounds still belong to the position before this step,
            // hence the difference.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Has to run before NotifyIfChanged, which overwrites m_prevPosition. Without a recorded
    // position there is nothing to measure from.
    if (m_dragging && inertia && dt > 0.0f && m_hasPrevious) {
        glm::vec2 measured = (content->AnchoredPosition() - m_prevPosition) / dt;
        // Blending evens out jerky pointer input: a frame of 0.02 s takes over 20% of the new
        // speed, one of 0.1 s or longer all of it.
        m_velocity = glm::mix(m_velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    NotifyIfChanged();
}

// Compares position and bounds with the last recorded state, so a resized view or content is
// reported as well as a move. The first call only records, without an event.
void ScrollRect::NotifyIfChanged() {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    glm::vec2 position = content->AnchoredPosition();
    if (m_hasPrevious && position == m_prevPosition && m_viewBounds == m_prevViewBounds &&
        m_contentBounds == m_prevContentBounds) {
        return;
    }
    bool first = !m_hasPrevious;
    // The state is stored before the listeners run, so one that moves the content again is
    // compared with the current state and cannot repeat this event endlessly.
    m_hasPrevious = true;
    m_prevPosition = position;
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    if (!first) {
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void RegisterScrollRect(ComponentRegistry& registry) {
    registry.Register<ScrollRect>("ScrollRect", [](TemplateFields& fields) {
        auto scroll = std::make_unique<ScrollRect>();
        // The paths are resolved in Awake, once the object has its children.
        scroll->m_contentPath = fields.ChildPath("content");
        scroll->m_viewportPath = fields.ChildPath("viewport");
        scroll->horizontal = fields.Get<bool>("horizontal", true);
        scroll->vertical = fields.Get<bool>("vertical", true);
        scroll->movementType =
            fields.Enum<ScrollMovementType>("movementType",
                                            {{"Elastic", ScrollMovementType::Elastic},
                                             {"Clamped", ScrollMovementType::Clamped},
                                             {"Unrestricted", ScrollMovementType::Unrestricted}},
                                            scroll->movementType);
        scroll->elasticity = fields.Get<float>("elasticity", scroll->elasticity);
        scroll->inertia = fields.Get<bool>("inertia", scroll->inertia);
        scroll->decelerationRate = fields.Get<float>("decelerationRate", scroll->decelerationRate);
        // A rate above 1 would make a glide speed up, and a negative one raised to a fractional
        // power gives NaN.
        if (scroll->decelerationRate < 0.0f || scroll->decelerationRate > 1.0f) {
            fields.Error("decelerationRate", "must be within 0..1");
        }
        return scroll;
    });
}

}  // namespace platform
