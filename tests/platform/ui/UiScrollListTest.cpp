// The scroll view (drag, inertia, elastic ends, normalized positions) and the recycling list built on it,
// from a template, through real frames and Input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <vector>

#include "UiTestSupport.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace {

// A 600x800 list in the middle of the 1080x1920 canvas (screen y 560..1360): rows 100 tall, spacing 20.
constexpr const char* kListTemplate = R"({
    "name": "List",
    "rect": {"sizeDelta": [600, 800]},
    "components": [{"type": "Image", "color": "#202020"}, {"type": "RectMask"},
                   {"type": "ScrollRect", "content": "Content", "horizontal": false},
                   {"type": "RecyclingList", "rowTemplate": "Content/Row", "spacing": 20}],
    "children": [{"name": "Content",
                  "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                  "children": [{"name": "Row", "active": false,
                                "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                         "sizeDelta": [0, 100]},
                                "components": [{"type": "Image"}],
                                "children": [{"name": "Label", "rect": {"stretch": true},
                                              "components": [{"type": "Text", "text": "row"}]}]}]}]
})";

// The canvas centre at 960 less half of the list's 800 height.
constexpr float kViewTop = 560.0f;  // screen y of the viewport's top edge
constexpr int kRows = 50;
// Each row takes 100 plus a gap of 20 before it, and one more gap follows the last row: 50 * 120 +
// 20 = 6020.
constexpr float kContentHeight = kRows * 120.0f + 20.0f;

class UiScrollList : public uitest::UiFixture {
protected:
    // Parses, instantiates, sets the callback and then runs a frame. The callback has to be in
    // place before a test calls ShowList, or the first fills would not be recorded, and the frame
    // gives the list a finished layout.
    UiScrollList() {
        m_template =
            platform::Template::Parse(kListTemplate, "test/List.json", platform::ComponentRegistry::Global());
        EXPECT_NE(m_template, nullptr);
        object = scene.Instantiate(*m_template, &Panel());
        list = object->GetComponent<platform::RecyclingList>();
        scroll = object->GetComponent<platform::ScrollRect>();
        list->SetCallback([this](platform::GameObject& row, int number) {
            filled.push_back(number);
            rowObjects.insert(&row);
        });
        Frames(1);
    }

    // Row numbers that have an active row object, sorted.
    std::vector<int> Shown() const {
        // A row number of 0 marks a spare object that shows nothing and is skipped. Objects are
        // reused in any order, so the numbers are sorted before they are compared.
        std::vector<int> numbers;
        for (int i = 0; i < list->RowObjectCount(); ++i) {
            if (list->RowNumber(i) != 0) {
                EXPECT_TRUE(list->RowObject(i)->ActiveSelf());
                numbers.push_back(list->RowNumber(i));
            }
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // Both ends are included: Range(1, 7) has seven numbers. The result is empty when last is
    // below first.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
    // Screen y runs down, so Max().y is the row's bottom edge. Row 1 gives 20 + 100 = 120. The row
    // must have an object at that moment, because the result of FindRow is dereferenced.
    float RowBottomBelowViewTop(int number) const {
        platform::UiRect rect;
        EXPECT_TRUE(list->FindRow(number)->GetComponent<platform::RectTransform>()->GetScreenRect(rect));
        return rect.Max().y - kViewTop;
    }

    std::unique_ptr<platform::Template> m_template;
    // This and the two component pointers do not own anything; they are set once in the
    // constructor.
    platform::GameObject* object = nullptr;
    platform::RecyclingList* list = nullptr;
    platform::ScrollRect* scroll = nullptr;
    // Grows with every callback in call order. Tests clear it to see just the fills caused by the
    // next step.
    std::vector<int> filled;
    // Never cleared, so its size is the number of different objects used over a whole test.
    std::set<platform::GameObject*> rowObjects;
};

TEST_F(UiScrollList, OnlyTheRowsInViewExistAndAreFilledFromRowOne) {
    // Row 7 starts at 6 * 120 + 20 = 740, inside the 800 tall view, while row 8 starts at 860 and
    // is left out.
    list->ShowList(kRows);
    // 800 tall view, 120 per line: lines 1..7 touch the view at the top.
    EXPECT_EQ(filled, Range(1, 7));
    EXPECT_EQ(Shown(), Range(1, 7));
    EXPECT_LE(list->RowObjectCount(), 8) << "the view's lines plus one spare";
    ASSERT_NE(scroll->Content(), nullptr);
    EXPECT_NEAR(scroll->Content()->Size().y, kContentHeight, 1e-3f);
    // The distance from one row's bottom to the next is 120, so two checks fix both the leading
    // gap and the step.
    EXPECT_NEAR(RowBottomBelowViewTop(1), 120.0f, 0.05f);
    EXPECT_NEAR(RowBottomBelowViewTop(2), 240.0f, 0.05f);

    filled.clear();
    list->UpdateList();
    EXPECT_EQ(filled, Range(1, 7)) << "UpdateList refills every row in view";

    // A short list shows all of its rows and hides the rest.
    filled.clear();
    // Going from 50 rows to 3 must also release the objects of rows 4 to 7, or Shown() would still
    // find them.
    list->ShowList(3);
    EXPECT_EQ(filled, Range(1, 3));
    EXPECT_EQ(Shown(), Range(1, 3));
}

TEST_F(UiScrollList, ScrollingReusesTheRowObjects) {
    list->ShowList(kRows);
    int created = list->RowObjectCount();
    filled.clear();
    // Position 1 is the top of the list and 0 the bottom. Row 22 spans 2540 to 2640 and row 29
    // starts at 3380, so both touch the view from 2610 to 3410. That makes eight rows, one more
    // than at the top.
    list->SetVerticalNormalizedPosition(0.5f);
    // The view's top is (1 - 0.5) * (6020 - 800) = 2610 below the content's top: lines 22..29.
    EXPECT_EQ(Shown(), Range(22, 29));
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_LE(list->RowObjectCount(), 8);
    EXPECT_GE(list->RowObjectCount(), created);
    // A reused object still shows its old row until the callback runs, so each row that came into
    // view must have been filled.
    for (int number : Range(22, 29)) {
        EXPECT_NE(std::find(filled.begin(), filled.end(), number), filled.end()) << number;
    }

    // Dragging the content up by 360 pixels scrolls three lines further.
    filled.clear();
    // The view's top moves from 2610 to 2970. Row 25 spans 2900 to 3000, so it is the first one
    // shown.
    Drag({540.0f, 1200.0f}, {540.0f, 840.0f}, 6);
    // Cancels the inertia left by the drag, which could otherwise carry the list past row 25 in
    // the next frame.
    scroll->StopMovement();
    Frames(1);
    EXPECT_EQ(Shown().front(), 25);
    EXPECT_LE(list->RowObjectCount(), 8);
    EXPECT_LE(rowObjects.size(), 8u) << "every row shown came from the same few objects";
    EXPECT_FALSE(filled.empty());
}

struct PositionCase {
    int number;
    // Where the row's bottom edge should land in the viewport: 0 is its top edge and 1 its bottom
    // edge.
    float rate;
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << "row " << c.number << " at " << c.rate;
}

class UiRowPosition : public UiScrollList, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(UiRowPosition, PutsTheRowsBottomEdgeAtTheRateOfTheViewport) {
    const PositionCase& c = GetParam();
    list->ShowList(kRows);
    // Row 11 at 0.63: its bottom is 1320 below the content's top and should sit 504 below the
    // view's, so the content scrolls by 816 of the 5220 possible. That gives 1 - 816 / 5220, about
    // 0.844.
    float expected = 1.0f - (static_cast<float>(c.number) * (20.0f + 100.0f) - 800.0f * c.rate) /
                                (kContentHeight - 800.0f);
    float position = list->CalScrollRectPos(c.number, c.rate);
    EXPECT_NEAR(position, expected, 1e-5f);
    list->SetVerticalNormalizedPosition(position);
    // Stops here if the row has no object, since the helper below dereferences it.
    ASSERT_NE(list->FindRow(c.number), nullptr) << "the row is in view";
    EXPECT_NEAR(RowBottomBelowViewTop(c.number), 800.0f * c.rate, 0.05f);
}

// The scroll offsets needed are 816, 4296, 440, 5200 and 3440. They lie between 0 and 5220, so
// each row can really reach its rate without running into an end of the list.
INSTANTIATE_TEST_SUITE_P(Cases, UiRowPosition,
                         ::testing::Values(PositionCase{11, 0.63f}, PositionCase{40, 0.63f},
                                           PositionCase{7, 0.5f}, PositionCase{50, 1.0f},
                                           PositionCase{30, 0.2f}));

TEST_F(UiScrollList, ElasticEndSpringsBackToTheBounds) {
    list->ShowList(kRows);
    // Pull the top of the list 400 pixels down and hold it there.
    Down({540.0f, 700.0f});
    // Eight steps of 50 end at y 1100, where the pointer is then released.
    for (int i = 1; i <= 8; ++i) {
        Move({540.0f, 700.0f + 50.0f * static_cast<float>(i)});
    }
    // The content's top edge is below the view's: it is out of bounds by that much, upwards.
    float stretched = scroll->OutOfBounds().y;
    // A list that simply stopped at its end would report 0 here, so this shows that the end gives
    // way at all.
    EXPECT_GT(stretched, 50.0f);
    EXPECT_LT(stretched, 400.0f) << "the rubber band gives less than the pointer moved";
    Up({540.0f, 1100.0f});
    // Releasing leaves the content out of bounds; the spring works over the following frames.
    Frames(60);
    EXPECT_NEAR(scroll->OutOfBounds().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_EQ(Shown(), Range(1, 7));
}

TEST_F(UiScrollList, AFlickKeepsScrollingAfterReleaseAndSlowsToAStop) {
    list->ShowList(kRows);
    // 300 pixels upwards in just three steps, so the content still has speed when the pointer is
    // released.
    Drag({540.0f, 1300.0f}, {540.0f, 1000.0f}, 3);
    float atRelease = scroll->VerticalNormalizedPosition();
    Frames(5);
    float after = scroll->VerticalNormalizedPosition();
    // Scrolling down the list lowers the position, as 1 is the top.
    EXPECT_LT(after, atRelease) << "inertia carries the content further down the list";
    Frames(600);
    // The comparison is exact: the speed has to be set to zero at some point and not just shrink
    // for ever.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_GE(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(UiScrollList, RowsOutsideTheViewportAreClippedForDrawingAndHits) {
    list->ShowList(kRows);
    platform::Canvas& canvas = *Root().GetComponent<platform::Canvas>();
    const platform::UiDrawList& drawn = canvas.BuildDrawList();
    // The mask on the list is the one source of clipping, so the rows share a single clip
    // rectangle.
    ASSERT_EQ(drawn.clips.size(), 1u);
    EXPECT_NEAR(drawn.clips[0].min.y, kViewTop, 0.05f);
    EXPECT_NEAR(drawn.clips[0].size.y, 800.0f, 0.05f);
    // Row 7 reaches past the view's bottom edge (its bottom is 840 below the top); below the edge the
    // tap hits nothing of the list.
    EXPECT_TRUE(platform::EventSystem::IsPointerOverUI({540.0f, kViewTop + 790.0f}));
    // Row 7 spans 740 to 840 below the view's top, so at 820 there is a row under the pointer and
    // the miss comes from the clipping.
    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI({540.0f, kViewTop + 820.0f}));
}

TEST_F(UiScrollList, HorizontalListLaysRowsOutFromTheLeft) {
    // A 500-wide strip of 80-wide cells, 10 apart.
    auto strip = platform::Template::Parse(R"({
        "name": "Strip", "rect": {"sizeDelta": [500, 100]},
        "components": [{"type": "Image"}, {"type": "RectMask"},
                       {"type": "ScrollRect", "content": "Content", "vertical": false},
                       {"type": "RecyclingList", "direction": "Horizontal", "spacing": 10}],
        "children": [{"name": "Content",
                      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                      "children": [{"name": "Cell", "active": false,
                                    "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                             "sizeDelta": [80, 0]},
                                    "components": [{"type": "Image"}]}]}]
    })",
                                           "test/Strip.json", platform::ComponentRegistry::Global());
    ASSERT_NE(strip, nullptr);
    platform::GameObject* made = scene.Instantiate(*strip, &Panel());
    // This list names no row template, yet its cells are expected to come from the content's
    // single child.
    auto* cells = made->GetComponent<platform::RecyclingList>();
    std::vector<int> numbers;
    cells->SetCallback([&numbers](platform::GameObject&, int number) { numbers.push_back(number); });
    // Shown without a frame in between, so the list has to work out its view size by itself.
    cells->ShowList(20);
    // 90 per cell: cells 1..6 touch the 500-wide view (the sixth starts at 460).
    EXPECT_EQ(numbers, Range(1, 6));
    platform::UiRect first;
    ASSERT_TRUE(cells->FindRow(2)->GetComponent<platform::RectTransform>()->GetScreenRect(first));
    // The variable holds cell 2, which starts after 10 + 80 + 10 = 100 units from the view's left
    // edge at 540 - 250.
    EXPECT_NEAR(first.min.x, 540.0f - 250.0f + 100.0f, 0.05f) << "spacing, a cell, spacing";
    EXPECT_NEAR(first.size.x, 80.0f, 0.05f);

    float position = cells->CalScrollRectPos(10, 1.0f);
    // Horizontally 0 is the left end, so there is no "1 -" as in the vertical formula: (900 - 500)
    // / (1810 - 500), about 0.305.
    EXPECT_NEAR(position, (10.0f * 90.0f - 500.0f) / (20.0f * 90.0f + 10.0f - 500.0f), 1e-5f);
    cells->SetHorizontalNormalizedPosition(position);
    platform::UiRect tenth;
    ASSERT_TRUE(cells->FindRow(10)->GetComponent<platform::RectTransform>()->GetScreenRect(tenth));
    EXPECT_NEAR(tenth.Max().x, 540.0f + 250.0f, 0.05f)
        << "the tenth cell's right edge at the view's right edge";
    // Six cells touch the view at both positions, which leaves room for one spare.
    EXPECT_LE(cells->RowObjectCount(), 7);
}

}  // namespace

// A window pops open from scale zero: a list filled in that first frame must not misbehave.
TEST_F(UiScrollList, AListScaledToNothingStillFillsFromRowOne) {
    // At scale zero the list's screen rectangle has no size and its matrix no inverse, so the rows
    // in view cannot be worked out by converting back from the screen.
    object->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    list->ShowList(kRows);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled.front(), 1);
    // The number of objects must stay bounded here too: a view range gone wrong could otherwise
    // create one for each of the 50 rows.
    EXPECT_LE(list->RowObjectCount(), 8);
}

TEST_F(UiScrollList, ANormalizedPositionSetWhileScaledToNothingLeavesTheContentFinite) {
    list->ShowList(kRows);
    // Scaled down after the list was filled, so the content has its full height while its size on
    // screen is nothing.
    object->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    list->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    glm::vec2 anchored = scroll->Content()->AnchoredPosition();
    // isfinite is false for infinity and NaN alike. A NaN kept in the anchored position would
    // spread through every later calculation and outlast the zero scale.
    EXPECT_TRUE(std::isfinite(anchored.x) && std::isfinite(anchored.y));
}
