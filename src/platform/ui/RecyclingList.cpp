// RecyclingList: row placement, the visible range and the reuse of row objects.
#include "platform/ui/RecyclingList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace platform {

// Turns the scroll offset into a range of row numbers and binds a small pool of row objects to
// that range. ShowList sizes the content and calls Refresh, which gets the range from
// VisibleNumbers, frees the rows outside it, reuses spares or calls CreateRow, then has Place
// position each new row before the callback fills it. UpdateList, the scroll listener and
// LateUpdate lead to the same Refresh. Awake has to find the ScrollRect and the row template
// before rows can appear. A copied list takes over the settings and the template path only, so it
// needs its own callback and ShowList.
RecyclingList::RecyclingList(const RecyclingList& other)
    : Cloneable<RecyclingList>(other),
      m_direction(other.m_direction),
      m_spacing(other.m_spacing),
      m_Row(other.m_Row),
      m_templatePath(other.m_templatePath) {}

RecyclingList::~RecyclingList() = default;

// A template already given through SetRowTemplate wins over the path, and the path wins over the
// content's first child. That last default needs the ScrollRect to have its content by now.
void RecyclingList::Awake() {
    m_scroll = gameObject().GetComponent<ScrollRect>();
    if (m_scroll == nullptr) {
        Log::Warning("RecyclingList '{}': no ScrollRect on the same object; the list shows nothing",
                     gameObject().Name());
        return;
    }
    // Scroll events before the first ShowList are ignored. Later ones pass false, so rows that
    // stay in view keep what the callback put in them.
    m_scrollListener = m_scroll->onValueChanged.Listen([this](glm::vec2) {
        if (m_shown) {
            Refresh(false);
        }
    });
    if (m_template == nullptr) {
        GameObject* found = nullptr;
        if (!m_templatePath.empty()) {
            found = gameObject().Find(m_templatePath);
        } else if (RectTransform* content = Content();
                   content != nullptr && content->transform().ChildCount() > 0) {
            found = &content->transform().GetChild(0)->gameObject();
        }
        if (found == nullptr) {
            Log::Warning("RecyclingList '{}': no row template '{}'", gameObject().Name(), m_templatePath);
        }
        SetRowTemplate(found);
    }
}

// The listener's lambda captures this, so it is dropped with the component.
void RecyclingList::OnDestroy() {
    m_scrollListener.Reset();
}

// Only stores the settings. Rows already placed and the content's length follow at the next
// ShowList.
void RecyclingList::Init(RowCallback callback, ListDirection direction, float spacing) {
    m_callback = std::move(callback);
    m_direction = direction;
    m_spacing = spacing;
}

// Existing row objects stay copies of the earlier template; only rows created from now on use this
// one.
void RecyclingList::SetRowTemplate(GameObject* row) {
    m_template = row;
}

ScrollRect* RecyclingList::Scroll() const {
    return m_scroll.Get();
}

RectTransform* RecyclingList::Content() const {
    ScrollRect* scroll = Scroll();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

RectTransform* RecyclingList::TemplateRect() const {
    const GameObject* row = m_template.Get();
    return row != nullptr ? row->GetComponent<RectTransform>() : nullptr;
}

// Without a template the extent is 0, and with zero spacing the stride is then 0 too, which the
// callers treat as nothing to show.
float RecyclingList::CellExtent() const {
    RectTransform* rect = TemplateRect();
    return rect != nullptr ? rect->Rect().size[m_direction == ListDirection::Vertical ? 1 : 0] : 0.0f;
}

// The extra line covers a view that cuts through a line at both ends. With a view of 500 and a
// stride of 100, five lines fit exactly, but at offset 50 six are touched, and the result is 6.
int RecyclingList::CapacityLines() const {
    ScrollRect* scroll = Scroll();
    RectTransform* view = scroll != nullptr ? scroll->Viewport() : nullptr;
    float stride = CellExtent() + m_spacing;
    if (view == nullptr || stride <= 0.0f) {
        return 1;
    }
    float extent = view->Rect().size[m_direction == ListDirection::Vertical ? 1 : 0];
    return static_cast<int>(std::ceil(extent / stride)) + 1;
}

// Distance from the content's leading edge to the view's leading edge. The view's top-left corner
// is taken through world space into the content's local space, so the result is in the same units
// as the rows. It is negative while the content is pulled past its start.
float RecyclingList::ContentOffset() const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = Content();
    RectTransform* view = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (content == nullptr || view == nullptr) {
        return 0.0f;
    }
    glm::vec3 corners[4];
    view->GetWorldCorners(corners);
    glm::vec3 topLeft = content->transform().InverseTransformPoint(corners[1]);
    UiRect rect = content->Rect();
    return m_direction == ListDirection::Vertical ? rect.Max().y - topLeft.y : topLeft.x - rect.min.x;
}

void RecyclingList::VisibleNumbers(int& first, int& last) const {
    // 1..0 is the empty range: Refresh then assigns nothing and frees every numbered row.
    first = 1;
    last = 0;
    ScrollRect* scroll = Scroll();
    RectTransform* view = scroll != nullptr ? scroll->Viewport() : nullptr;
    float stride = CellExtent() + m_spacing;
    if (m_count <= 0 || view == nullptr || stride <= 0.0f) {
        return;
    }
    // Rounds up, so a partly filled line counts: 10 rows at 3 per line give 12 / 3 = 4 lines.
    int lines = (m_count + m_Row - 1) / m_Row;
    // A list scaled to nothing (a window mid-way through its open pop) has no meaningful offset.
    float lead = ContentOffset();
    // An infinite or NaN offset cannot be cast to int, so the list falls back to its start.
    if (!std::isfinite(lead)) {
        lead = 0.0f;
    }
    lead = std::clamp(lead, -1.0e7f, 1.0e7f);
    float trail = lead + view->Rect().size[m_direction == ListDirection::Vertical ? 1 : 0];
    int firstLine = static_cast<int>(std::floor(lead / stride));
    int lastLine = static_cast<int>(std::ceil((trail - m_spacing) / stride)) - 1;
    firstLine = firstLine < 0 ? 0 : firstLine;
    lastLine = lastLine > lines - 1 ? lines - 1 : lastLine;
    int capacity = CapacityLines();
    // Keeps the range within the number of rows CreateRow agrees to make.
    lastLine = lastLine > firstLine + capacity - 1 ? firstLine + capacity - 1 : lastLine;
    if (lastLine < firstLine) {
        return;
    }
    first = firstLine * m_Row + 1;
    last = (lastLine + 1) * m_Row;
    last = last > m_count ? m_count : last;
}

// The returned pointer points into m_rows, so it holds only until the next row is added or erased.
// Null means that something needed is absent or the pool is full.
RecyclingList::Row* RecyclingList::CreateRow() {
    RectTransform* content = Content();
    Scene* scene = gameObject().GetScene();
    if (content == nullptr || scene == nullptr || TemplateRect() == nullptr) {
        return nullptr;
    }
    if (static_cast<int>(m_rows.size()) >= CapacityLines() * m_Row) {
        return nullptr;
    }
    GameObject* object = scene->Instantiate(*m_template, &content->transform());
    if (object == nullptr) {
        return nullptr;
    }
    // The template itself is usually hidden, so the copy is switched on explicitly.
    object->SetActive(true);
    RectTransform* rect = object->GetComponent<RectTransform>();
    m_rows.push_back({object, rect, 0});
    return &m_rows.back();
}

void RecyclingList::Place(Row& row, int number) {
    RectTransform* templateRect = TemplateRect();
    if (row.rect == nullptr || templateRect == nullptr) {
        return;
    }
    int index = number - 1;
    int line = index / m_Row;
    int column = index % m_Row;
    float lead = static_cast<float>(line) * (CellExtent() + m_spacing) + m_spacing;
    glm::vec2 cell = templateRect->Rect().size;
    glm::vec2 own = row.rect->Rect().size;
    glm::vec2 pivot = row.rect->Pivot();
    glm::vec2 low = templateRect->AnchorMin();
    glm::vec2 high = templateRect->AnchorMax();
    glm::vec2 at = templateRect->AnchoredPosition();
    auto across = static_cast<float>(column);
    if (m_direction == ListDirection::Vertical) {
        // Both anchors along the list sit on the content's top edge, so a row keeps its distance
        // from the top when the content's length changes. Across the list the template's anchors
        // are kept.
        row.rect->SetAnchors({low.x, 1.0f}, {high.x, 1.0f});
        row.rect->SetAnchoredPosition(
            {at.x + across * (cell.x + m_spacing), -lead - (1.0f - pivot.y) * own.y});
    } else {
        row.rect->SetAnchors({0.0f, low.y}, {0.0f, high.y});
        row.rect->SetAnchoredPosition({lead + pivot.x * own.x, at.y - across * (cell.y + m_spacing)});
    }
    // Set last, so a spare row that could not be placed keeps 0 and Refresh hides it again.
    row.number = number;
}

void RecyclingList::Refresh(bool refill) {
    // The callback may scroll or update the list. A nested run would change m_rows while the loops
    // below hold pointers into it, so it is dropped.
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    // Rows destroyed by others go first, because their rect is a plain pointer to a component of
    // the lost object.
    std::erase_if(m_rows, [](const Row& row) { return row.object.Live() == nullptr; });
    int first = 1;
    int last = 0;
    VisibleNumbers(first, last);
    // Freeing comes before assigning, so rows that left can serve those that entered. When the
    // range moves from 3..7 to 4..8, the object of row 3 takes number 8 and the others are
    // untouched.
    for (Row& row : m_rows) {
        if (row.number != 0 && (row.number < first || row.number > last)) {
            row.number = 0;
        }
    }
    for (int number = first; number <= last; ++number) {
        Row* row = nullptr;
        for (Row& candidate : m_rows) {
            if (candidate.number == number) {
                row = &candidate;
                break;
            }
        }
        bool fresh = row == nullptr;
        if (fresh) {
            for (Row& candidate : m_rows) {
                if (candidate.number == 0) {
                    row = &candidate;
                    break;
                }
            }
            if (row == nullptr) {
                row = CreateRow();
            }
            // The pool is full or the copy failed; the remaining numbers stay without an object
            // until a later Refresh.
            if (row == nullptr) {
                break;
            }
        }
        // The row is placed and active before the callback runs, so the callback may override its
        // size or position.
        if (fresh || refill) {
            Place(*row, number);
            row->object->SetActive(true);
            GameObject* object = row->object.Get();
            if (m_callback) {
                m_callback(*object, number);
            }
        }
    }
    // Hiding waits until all numbers are assigned, so a reused object is not switched off and on
    // again.
    for (Row& row : m_rows) {
        if (row.number == 0 && row.object->ActiveSelf()) {
            row.object->SetActive(false);
        }
    }
    // Lets LateUpdate skip a second run for the offset handled here.
    m_lastOffset = ContentOffset();
    m_refreshing = false;
}

void RecyclingList::ShowList(int count) {
    m_count = count < 0 ? 0 : count;
    m_shown = true;
    RectTransform* content = Content();
    if (content != nullptr) {
        int lines = (m_count + m_Row - 1) / m_Row;
        // Ten lines of height 100 with spacing 10 give 10 * 110 + 10 = 1110. The content is
        // resized before Refresh because the visible range is measured from its edge.
        float extent = static_cast<float>(lines) * (CellExtent() + m_spacing) + m_spacing;
        content->SetSizeWithCurrentAnchors(
            m_direction == ListDirection::Vertical ? RectAxis::Vertical : RectAxis::Horizontal, extent);
    }
    Refresh(true);
}

// Does not resize the content, so a changed number of rows needs ShowList.
void RecyclingList::UpdateList() {
    Refresh(true);
}

void RecyclingList::LateUpdate() {
    // Catches movement that raised no scroll event, such as the first position, which ScrollRect
    // only records.
    if (m_shown && ContentOffset() != m_lastOffset) {
        Refresh(false);
    }
}

float RecyclingList::VerticalNormalizedPosition() const {
    ScrollRect* scroll = Scroll();
    return scroll != nullptr ? scroll->VerticalNormalizedPosition() : 0.0f;
}

void RecyclingList::SetVerticalNormalizedPosition(float position) {
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetVerticalNormalizedPosition(position);
        // Refills even when the position did not change. The scroll listener may already have
        // filled the entering rows, so the callback must cope with being called twice for one
        // number.
        Refresh(true);
    }
}

float RecyclingList::HorizontalNormalizedPosition() const {
    ScrollRect* scroll = Scroll();
    return scroll != nullptr ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

void RecyclingList::SetHorizontalNormalizedPosition(float position) {
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetHorizontalNormalizedPosition(position);
        Refresh(true);
    }
}

// The result is not clamped. With h 100, spacing 10, 20 rows and a view of 500, the content is
// 2210 and 1710 is hidden: row 10 at rate 1 gives 1 - (1100 - 500) / 1710, about 0.65, while row 1
// gives about 1.23. The content's length is the one set by the last ShowList.
float RecyclingList::CalScrollRectPos(int number, float rate) const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = Content();
    RectTransform* view = scroll != nullptr ? scroll->Viewport() : nullptr;
    bool vertical = m_direction == ListDirection::Vertical;
    if (content == nullptr || view == nullptr) {
        return vertical ? 1.0f : 0.0f;
    }
    int axis = vertical ? 1 : 0;
    float viewExtent = view->Rect().size[axis];
    float hidden = content->Rect().size[axis] - viewExtent;
    if (hidden <= 0.0f) {
        return vertical ? 1.0f : 0.0f;
    }
    float lines = std::ceil(static_cast<float>(number) / static_cast<float>(m_Row));
    float along = (lines * (m_spacing + CellExtent()) - viewExtent * rate) / hidden;
    return vertical ? 1.0f - along : along;
}

// The index counts pool entries, not row numbers, and an entry can shift when Refresh erases dead
// rows. An index out of range, negative included, throws std::out_of_range.
GameObject* RecyclingList::RowObject(int index) const {
    const Row& row = m_rows.at(static_cast<size_t>(index));
    return row.object.Get();
}

int RecyclingList::RowNumber(int index) const {
    return m_rows.at(static_cast<size_t>(index)).number;
}

GameObject* RecyclingList::FindRow(int number) const {
    for (const Row& row : m_rows) {
        // Spare rows carry number 0, so 0 must never match.
        if (row.number == number && number != 0 && row.object != nullptr) {
            return row.object.Get();
        }
    }
    return nullptr;
}

void RegisterRecyclingList(ComponentRegistry& registry) {
    registry.Register<RecyclingList>("RecyclingList", [](TemplateFields& fields) {
        auto list = std::make_unique<RecyclingList>();
        // Only the path is stored here; Awake looks the object up.
        list->m_templatePath = fields.ChildPath("rowTemplate");
        list->m_direction = fields.Enum<ListDirection>(
            "direction", {{"Vertical", ListDirection::Vertical}, {"Horizontal", ListDirection::Horizontal}},
            list->m_direction);
        list->m_spacing = fields.Get<float>("spacing", 0.0f);
        // Goes through the setter, which raises values below 1 to 1; the line arithmetic divides
        // by this number.
        list->SetRowsPerLine(fields.Get<int>("perLine", 1));
        return list;
    });
}

}  // namespace platform
