// RecyclingList: a scroll view's list that keeps only the rows in view as objects and asks its owner to
// fill each row as it comes into view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"
#include "platform/ui/UiAction.hpp"

namespace platform {

class ComponentRegistry;
class GameObject;
class RectTransform;
class ScrollRect;

enum class ListDirection { Vertical, Horizontal };

// Sits beside a ScrollRect (same object). Rows are copies of a row template object (by default the
// first child of the content; the owner usually hides the template itself). Row n (from 1) sits in line
// ceil(n / m_Row), m_Row rows to a line. In a vertical list line k (from 1) spans, from the content's
// top edge down, [(k - 1) * (h + spacing) + spacing, k * (h + spacing)]: so its bottom edge is
// k * (h + spacing) down, and the content is lines * (h + spacing) + spacing tall. Horizontal lists are
// the same along x from the left edge. h is the template's height (width for horizontal lists); rows
// of one line are spaced by their width plus spacing, starting at the template's own x.
//
// Rows get anchors at the content's top (vertical) or left (horizontal) and their position there; their
// other settings (pivot, size, scale) are the template's or what the owner sets in the callback.
// At most ceil(view / (h + spacing)) + 1 lines of rows exist; scrolling moves rows that left the view to
// the lines that entered it and calls the callback for each of them.
//
// Template type "RecyclingList", every field optional:
//   {"type": "RecyclingList", "rowTemplate": "Viewport/Content/Row" (child path), "direction":
//    "Vertical" | "Horizontal", "spacing": 0, "perLine": 1}
class RecyclingList : public Cloneable<RecyclingList> {
public:
    // The row object and its row number (from 1). Fill the row's texts and images here.
    using RowCallback = std::function<void(GameObject& row, int number)>;

    RecyclingList() = default;
    RecyclingList(const RecyclingList& other);
    ~RecyclingList() override;

    void Init(RowCallback callback, ListDirection direction = ListDirection::Vertical, float spacing = 0.0f);
    void SetCallback(RowCallback callback) { m_callback = std::move(callback); }
    [[nodiscard]] ListDirection Direction() const { return m_direction; }
    void SetDirection(ListDirection direction) { m_direction = direction; }
    [[nodiscard]] float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // Rows per line (m_Row), at least 1.
    [[nodiscard]] int RowsPerLine() const { return m_Row; }
    void SetRowsPerLine(int rows) { m_Row = rows < 1 ? 1 : rows; }
    void SetRowTemplate(GameObject* row);

    // Sizes the content for count rows and fills the rows in view.
    void ShowList(int count);
    // Calls the callback again for every row in view.
    void UpdateList();
    [[nodiscard]] int Count() const { return m_count; }

    // The scroll view's vertical normalized position; setting it redraws the rows in view.
    [[nodiscard]] float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    [[nodiscard]] float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // The normalized position that puts the bottom edge of row number's line at the fraction rate of the
    // viewport's height from its top: 1 - (ceil(number / m_Row) * (spacing + h) - viewportHeight * rate)
    // / (contentHeight - viewportHeight). Horizontal lists: the right edge at rate of the width from the
    // left, (ceil(number / m_Row) * (spacing + w) - viewportWidth * rate) / (contentWidth - viewportWidth).
    // A content no longer than the viewport gives 1 (vertical) or 0 (horizontal).
    [[nodiscard]] float CalScrollRectPos(int number, float rate) const;

    // The row objects that exist (in view or spare, active or not) and the row number each shows (0:
    // none, the object is hidden).
    [[nodiscard]] int RowObjectCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] GameObject* RowObject(int index) const;
    [[nodiscard]] int RowNumber(int index) const;
    // The row object showing that number, or nullptr when it is not in view.
    [[nodiscard]] GameObject* FindRow(int number) const;
    // The template's extent along the list (height, or width for horizontal lists).
    [[nodiscard]] float CellExtent() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend void RegisterRecyclingList(ComponentRegistry& registry);

    struct Row {
        Watched<GameObject> object;
        // On the row's object.
        RectTransform* rect = nullptr;
        int number = 0;
    };

    [[nodiscard]] ScrollRect* Scroll() const;
    [[nodiscard]] RectTransform* Content() const;
    [[nodiscard]] RectTransform* TemplateRect() const;
    // Assigns the numbers in view to rows; refill calls the callback for rows that kept their number too.
    void Refresh(bool refill);
    void VisibleNumbers(int& first, int& last) const;
    void Place(Row& row, int number);
    Row* CreateRow();
    [[nodiscard]] int CapacityLines() const;
    [[nodiscard]] float ContentOffset() const;

    RowCallback m_callback;
    ListDirection m_direction = ListDirection::Vertical;
    float m_spacing = 0.0f;
    int m_Row = 1;
    std::string m_templatePath;
    Watched<GameObject> m_template;
    Watched<ScrollRect> m_scroll;
    int m_count = 0;
    std::vector<Row> m_rows;
    ScopedListener m_scrollListener;
    float m_lastOffset = -1.0f;
    bool m_shown = false;
    bool m_refreshing = false;
};

void RegisterRecyclingList(ComponentRegistry& registry);

}  // namespace platform
