// RectTransform layout and canvas scaling: anchors, screen shapes, resizes, Transform moves, templates.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <ostream>

#include "UiTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/resources/Template.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace {

using platform::UiRect;

// Compares the minimum corner and the size, which together fix the whole rectangle. A failure is
// reported at these lines and not at the caller, so the printed values have to tell which check it
// was.
void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 0.05f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.size.x, expected.size.x, tolerance);
    EXPECT_NEAR(actual.size.y, expected.size.y, tolerance);
}

// Gives the rectangle in screen pixels with y down, so min is the top-left corner. The object must
// have a RectTransform. If no rectangle can be had the check fails, but the test goes on with a
// default one.
UiRect ScreenRect(const platform::GameObject& object) {
    UiRect rect;
    EXPECT_TRUE(object.GetComponent<platform::RectTransform>()->GetScreenRect(rect)) << object.Name();
    return rect;
}

// --- screen shapes ---------------------------------------------------------------------------------------

struct ScreenShape {
    glm::ivec2 size;
};

// Prints the shape as 540x960 in failure messages, in the same form as the test's suffix.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.size.x << "x" << shape.size.y;
}

class UiScreenShape : public uitest::UiFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // GetParam() already works in the constructor, so the fixture starts at the tested size
    // instead of being resized later.
    UiScreenShape() : UiFixture(GetParam().size) {}
};

TEST_P(UiScreenShape, StretchedPanelFillsTheScreenAndACentredCardStaysOnIt) {
    // The game's screen: the display itself up to 3:4, the centred 3:4 column of a wider one.
    glm::vec2 screen = platform::Screen::ColumnOf(GetParam().size).size;
    // 1600x500 is wider than 3:4, so the game gets 375x500. 300x1200 is narrower and is used
    // whole.
    EXPECT_EQ(glm::vec2(platform::Screen::Size()), screen);
    platform::GameObject& card = Box(Panel(), "Card", {900.0f, 600.0f});
    Frames(1);

    // The panels are looked up by name under the root. Each of them must cover the game's screen
    // exactly, whatever its shape.
    for (std::string_view name : platform::kUiPanelNames) {
        ExpectRectNear(ScreenRect(Root().transform().Find(name)->gameObject()), {{0.0f, 0.0f}, screen});
    }
    UiRect cardRect = ScreenRect(card);
    // On 300x1200 the scale is the smaller of 300 / 1080 and 1200 / 1920, about 0.278, so the
    // 900x600 card becomes 250x167 pixels and still fits.
    EXPECT_TRUE(UiRect({0.0f, 0.0f}, screen).ContainsRect(cardRect))
        << cardRect.min.x << "," << cardRect.min.y << " " << cardRect.size.x << "x" << cardRect.size.y;
    EXPECT_NEAR(cardRect.Center().x, screen.x / 2.0f, 0.05f);
    EXPECT_NEAR(cardRect.Center().y, screen.y / 2.0f, 0.05f);
    // 900 / 600 is 1.5. Scaling x and y by different factors would change the ratio, so this
    // proves one common scale.
    EXPECT_NEAR(cardRect.size.x / cardRect.size.y, 1.5f, 1e-3f);
    // The whole 1080x1920 reference layout is on screen, so a 1080-wide header fits as well.
    platform::Canvas* canvas = Root().GetComponent<platform::Canvas>();
    glm::vec2 canvasSize = canvas->rectTransform().Size();
    // The canvas grows in the direction that has room to spare and never falls below the
    // reference: 375x500 gives 1440x1920 units, 300x1200 gives 1080x4320. The margin allows for
    // rounding.
    EXPECT_GE(canvasSize.x, 1080.0f - 0.05f);
    EXPECT_GE(canvasSize.y, 1920.0f - 0.05f);
}

// Half the reference size, the reference itself, a much narrower screen limited by its width, and
// a wide one limited by its height.
INSTANTIATE_TEST_SUITE_P(Shapes, UiScreenShape,
                         ::testing::Values(ScreenShape{{540, 960}}, ScreenShape{{1080, 1920}},
                                           ScreenShape{{300, 1200}}, ScreenShape{{1600, 500}}),
                         [](const auto& param) {
                             // Test names may not hold punctuation, so the two numbers are joined
                             // with a letter.
                             return std::to_string(param.param.size.x) + "x" +
                                    std::to_string(param.param.size.y);
                         });

// --- anchors ---------------------------------------------------------------------------------------------

struct AnchorCase {
    const char* name;
    // Anchors are fractions of the parent, with (0, 0) at its bottom-left and (1, 1) at its
    // top-right. Where min and max differ on an axis, the child stretches with the parent on that
    // axis.
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    // A fraction of the child's own rectangle: the point that anchoredPosition places.
    glm::vec2 pivot;
    // Offset in canvas units from the anchor point to the pivot, y up. With stretched anchors the
    // anchor point lies between them, at the pivot's fraction.
    glm::vec2 anchoredPosition;
    // Added to the span between the anchors. It is the full size when the anchors coincide, and an
    // inset when negative: 1000 - 40 = 960.
    glm::vec2 sizeDelta;
    UiRect expected;  // in the parent's rectangle, origin at its bottom-left corner, y up
};

void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class UiAnchors : public uitest::UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UiAnchors, ChildRectangleFollowsItsAnchorsInTheParent) {
    const AnchorCase& c = GetParam();
    // A 1000x800 parent whose bottom-left corner is at canvas (-500, -400) on the 1080x1920 canvas.
    platform::GameObject& parent = Box(Panel(), "Parent", {1000.0f, 800.0f});
    platform::GameObject& child = parent.CreateChild("Child");
    // The child is built by hand rather than with Box, so that each layout property comes from the
    // case.
    auto& rect = child.AddComponent<platform::RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);

    // Screen: x right from the left edge; y down from the top. The parent's bottom-left is (40, 1360).
    UiRect screen = ScreenRect(child);
    // The canvas is at scale 1, so pixels equal units and only the origin and the y direction
    // change. The child's bottom edge is the larger screen y: for Centred it is 1010, and 1360 -
    // 1010 = 350.
    UiRect inParent{{screen.min.x - 40.0f, 1360.0f - screen.Max().y}, screen.size};
    ExpectRectNear(inParent, c.expected);
}

// FullStretchInset traced: the size is 1000 - 40 by 800 - 60, or 960x740. The pivot goes to the
// centre (500, 400) moved by (-10, -10), which is (490, 390). Taking off half the size gives the
// corner (10, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, UiAnchors,
    ::testing::Values(
        AnchorCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {{400, 350}, {200, 100}}},
        AnchorCase{"CentredMoved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {50, -30},
                   {200, 100},
                   {{450, 320}, {200, 100}}},
        AnchorCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {300, 200}, {{10, 580}, {300, 200}}},
        AnchorCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {100, 50}, {{895, 5}, {100, 50}}},
        AnchorCase{
            "FullStretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {{10, 20}, {960, 740}}},
        AnchorCase{"TopStretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {{0, 680}, {1000, 120}}},
        AnchorCase{"HalfAnchors",
                   {0.25f, 0.5f},
                   {0.75f, 1.0f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {{250, 400}, {500, 400}}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- resizing and caching --------------------------------------------------------------------------------

class UiResize : public uitest::UiFixture {};

TEST_F(UiResize, LayoutFollowsTheWindowAndUnchangedGraphicsAreNotRebuilt) {
    platform::GameObject& bar = Panel().gameObject().CreateChild("Bar");
    auto& rect = bar.AddComponent<platform::RectTransform>();
    // Stretched along the top edge: the width delta of 0 takes the parent's full width, and the
    // pivot at the top makes the 200 units hang down from it.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 200.0f});
    auto& image = bar.AddComponent<platform::Image>();
    Frames(1);
    platform::Canvas& canvas = *Root().GetComponent<platform::Canvas>();
    canvas.BuildDrawList();
    (void)image.Mesh();
    // The mesh has been asked for once already, so the first build is in the count and any later
    // increase is a real rebuild.
    uint64_t builds = image.GeometryBuilds();
    // Each round runs a frame, builds the draw list and reads the mesh, the same steps that made
    // the first build, so a cache that is dropped by any of them would show.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        canvas.BuildDrawList();
        (void)image.Mesh();
    }
    EXPECT_EQ(image.GeometryBuilds(), builds) << "nothing changed, so nothing is rebuilt";

    // The new size is laid out by the frame that follows, so the rectangle is read after
    // Frames(1).
    backend.Resize({540, 960});
    Frames(1);
    // 540 / 1080 and 960 / 1920 are both 0.5, so the 200 units become 100 pixels. Screen y runs
    // down, so the top bar starts at 0.
    ExpectRectNear(ScreenRect(bar), {{0.0f, 0.0f}, {540.0f, 100.0f}});
    backend.Resize({1600, 500});
    Frames(1);
    // The wide window plays in its 375x500 column. Expand: 500 / 1920 pixels per unit; the bar keeps 200
    // units of height at the top.
    ExpectRectNear(ScreenRect(bar), {{0.0f, 0.0f}, {375.0f, 200.0f * 500.0f / 1920.0f}});
    // The mesh holds screen positions, so after the resize it must be drawn again before its
    // corners are compared.
    canvas.BuildDrawList();
    const platform::UiMesh& mesh = image.Mesh();
    // The counterpart of the check above: a cache that never rebuilt would pass that one and fail
    // here.
    EXPECT_GT(image.GeometryBuilds(), builds);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_NEAR(mesh.vertices[2].position.x, 375.0f, 0.05f);  // top-right corner, screen pixels
    EXPECT_NEAR(mesh.vertices[2].position.y, 0.0f, 0.05f);
}

TEST_F(UiResize, TransformMovesBecomeTheAnchoredPositionAndSurviveAParentResize) {
    platform::GameObject& holder = Box(Panel(), "Holder", {600.0f, 600.0f});
    platform::GameObject& badge = holder.CreateChild("Badge");
    auto& rect = badge.AddComponent<platform::RectTransform>();
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({50.0f, 50.0f});
    Frames(1);
    // The anchor is the holder's top-right corner, 300 units from its centre on both axes. With no
    // anchored offset the badge sits exactly there.
    EXPECT_EQ(badge.transform().LocalPosition(), glm::vec3(300.0f, 300.0f, 0.0f));

    // A tween (or any Transform write) moves the badge.
    platform::TweenLocalMove(badge.transform(), {250.0f, 320.0f, 0.0f}, 0.1f);
    // Ten frames give the 0.1 second tween time to reach its end. The checks allow a small
    // rounding error.
    Frames(10);
    // The new local position less the anchor: 250 - 300 = -50 and 320 - 300 = 20.
    EXPECT_NEAR(rect.AnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-3f);

    // The parent grows: the badge stays at the same offset from the top-right anchor.
    holder.GetComponent<platform::RectTransform>()->SetSizeDelta({800.0f, 700.0f});
    (void)rect.Rect();
    // No frame runs after the resize; the Rect() call stands in for one. The corner is now at
    // (400, 350), so the kept offset of (-50, 20) gives (350, 370). Had the move been stored just
    // as a local position, the badge would have stayed at (250, 320).
    EXPECT_NEAR(badge.transform().LocalPosition().x, 350.0f, 1e-3f);
    EXPECT_NEAR(badge.transform().LocalPosition().y, 370.0f, 1e-3f);
}

TEST_F(UiResize, ReparentingKeepsTheWorldPlaceOrTheAnchoredPositionAsAsked) {
    platform::GameObject& left = Box(Panel(), "Left", {400.0f, 400.0f}, {-300.0f, 0.0f});
    platform::GameObject& right = Box(Panel(), "Right", {200.0f, 600.0f}, {300.0f, 100.0f});
    platform::GameObject& icon = Box(left.transform(), "Icon", {50.0f, 50.0f}, {20.0f, 30.0f});
    auto& rect = *icon.GetComponent<platform::RectTransform>();
    (void)rect.Rect();
    // Read after Rect(), so the place to compare with comes from a finished layout.
    glm::vec3 world = icon.transform().Position();

    // With true the world place is kept, so the anchored position has to be worked out again for
    // the new parent.
    icon.transform().SetParent(&right.transform(), true);
    (void)rect.Rect();
    EXPECT_NEAR(glm::distance(icon.transform().Position(), world), 0.0f, 1e-3f);
    // At canvas (-280, 30), now measured from the right holder's centre (300, 100).
    EXPECT_NEAR(rect.AnchoredPosition().x, -580.0f, 1e-3f);
    // 30 - 100 = -70, the vertical part of the same conversion.
    EXPECT_NEAR(rect.AnchoredPosition().y, -70.0f, 1e-3f);

    icon.transform().SetParent(&left.transform(), false);
    // The move back with false carried the offset (-580, -70) along, so the starting value has to
    // be set again before the second half of the test.
    rect.SetAnchoredPosition({20.0f, 30.0f});
    icon.transform().SetParent(&right.transform(), false);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(20.0f, 30.0f));
    // Both holders anchor the icon at their centres, so the local position equals the anchored one
    // although the holders differ in size. The icon moves on screen, as asked by passing false.
    EXPECT_EQ(icon.transform().LocalPosition(), glm::vec3(20.0f, 30.0f, 0.0f));
}

// --- templates -------------------------------------------------------------------------------------------

class UiTemplate : public uitest::UiFixture {};

TEST_F(UiTemplate, RectMemberConfiguresTheRectTransform) {
    auto parsed = platform::Template::Parse(R"({
        "name": "Window",
        "rect": {"stretch": true},
        "children": [{"name": "Card",
                      "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                               "anchoredPosition": [0, 100], "sizeDelta": [400, 300]},
                      "components": [{"type": "Image", "color": "#FF0000"}]},
                     {"name": "Inset", "rect": {"stretch": true, "offsetMin": [10, 20], "offsetMax": [-30, -40]}}]
    })",
                                            "test/Window.json", platform::ComponentRegistry::Global());
    // Instantiate below dereferences the result, so the test stops here if parsing failed.
    ASSERT_NE(parsed, nullptr);
    platform::GameObject* window = scene.Instantiate(*parsed, &Panel());
    ASSERT_NE(window, nullptr);
    Frames(1);
    // Anchored to the bottom centre with a bottom pivot: the left edge is 540 - 200 = 340, and the
    // top edge is 100 + 300 units above the bottom.
    ExpectRectNear(ScreenRect(*window->Find("Card")), {{340.0f, 1920.0f - 400.0f}, {400.0f, 300.0f}});
    // offsetMin moves the left and bottom edges by 10 and 20, offsetMax the right and top ones by
    // -30 and -40. The size is 1080 - 40 by 1920 - 60, and the top-left corner is (10, 40) because
    // y runs down.
    ExpectRectNear(ScreenRect(*window->Find("Inset")), {{10.0f, 40.0f}, {1040.0f, 1860.0f}});
}

// Covers the whole path from text to input: parse, instantiate under a panel, find objects by
// path, and send taps through the tree.
TEST_F(UiTemplate, AWindowOfUiTypesBuildsAndAnswersTaps) {
    auto parsed = platform::Template::Parse(R"({
        "name": "Win_Example",
        "rect": {"stretch": true},
        "components": [{"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}],
        "children": [
          {"name": "imgBG", "rect": {"sizeDelta": [900, 600]},
           "components": [{"type": "Image", "color": "#FFF4E0", "imageType": "Sliced"}],
           "children": [
             {"name": "txtTitle", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "anchoredPosition": [0, -30], "sizeDelta": [-60, 90]},
              "components": [{"type": "Text", "text": "Hello", "fontSize": 56, "fontStyle": "Bold",
                              "alignment": "MiddleCenter", "color": "#5E5D72", "raycastTarget": false},
                             {"type": "Shadow", "effectColor": [0, 0, 0, 0.3], "effectDistance": [2, -2]}]},
             {"name": "btnClose", "rect": {"anchoredPosition": [0, -180], "sizeDelta": [320, 110]},
              "components": [{"type": "Image", "color": "#7BC67B"},
                             {"type": "Button", "targetGraphic": "", "pressedColor": [0.8, 0.8, 0.8, 1]}],
              "children": [{"name": "txt", "rect": {"stretch": true},
                            "components": [{"type": "Text", "text": "OK", "alignment": "MiddleCenter"}]}]},
             {"name": "fill", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [600, 40]},
              "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                              "fillAmount": 0.5, "raycastTarget": false}]}]}]
    })",
                                            "ui/Win_Example.json", platform::ComponentRegistry::Global());
    ASSERT_NE(parsed, nullptr);
    platform::GameObject* window = scene.Instantiate(*parsed, &Panel());
    ASSERT_NE(window, nullptr);
    int clicks = 0;
    // The counter is captured by reference, which is fine because the taps are sent before this
    // function returns.
    window->Find("imgBG/btnClose")->GetComponent<platform::Button>()->onClick.AddListener([&clicks] {
        ++clicks;
    });
    Tap({540.0f, 960.0f + 180.0f});  // on the button's label, which passes the click up to the button
    // The panel's top edge is at screen y 660 and the title spans 690 to 780, so y 710 lies on the
    // title and well away from the button.
    Tap({540.0f, 960.0f - 250.0f});  // on the title, not a raycast target: the panel image takes it
    EXPECT_EQ(clicks, 1);
    // LocalMesh is read directly, so no draw list is needed. "Hello" has five glyphs of four
    // vertices, and the Shadow component doubles them to 40.
    EXPECT_EQ(window->Find("imgBG/txtTitle")->GetComponent<platform::Graphic>()->LocalMesh().vertices.size(),
              5u * 4u * 2u)
        << "five glyphs and their shadows";
}

TEST_F(UiTemplate, BadRectFieldFailsTheTemplateWithItsPath) {
    // Must come before Parse, as the errors are logged while parsing.
    platform::LogCapture log;
    auto parsed = platform::Template::Parse(R"({"name": "W", "rect": {"pivot": "middle"}})", "test/W.json",
                                            platform::ComponentRegistry::Global());
    // One field of the wrong type, a word where a pair of numbers belongs, rejects the whole
    // template instead of falling back to a default pivot.
    EXPECT_EQ(parsed, nullptr);
    EXPECT_TRUE(log.Contains("test/W.json")) << "the error names the file";
    // The field is named by its path inside the JSON, so an author can find it in a large
    // template.
    EXPECT_TRUE(log.Contains("/rect/pivot"));
}

}  // namespace
