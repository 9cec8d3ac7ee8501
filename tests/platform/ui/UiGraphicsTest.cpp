// UI graphics: image geometry (simple, sliced, filled, aspect), shadows, canvas-group alpha, draw order
// and the caching of meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Shadow.hpp"

namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles count twice. A mesh with no indices gives 0, and an incomplete last triple
// is skipped.
float MeshArea(const platform::UiMesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec2 a{mesh.vertices[mesh.indices[i]].position};
        glm::vec2 b{mesh.vertices[mesh.indices[i + 1]].position};
        glm::vec2 c{mesh.vertices[mesh.indices[i + 2]].position};
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Averages the triangle centroids weighted by area, so a region cut into many small triangles
// pulls no harder than one big triangle of the same size.
glm::vec2 MeshCentroid(const platform::UiMesh& mesh) {
    glm::vec2 sum{0.0f};
    float total = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec2 a{mesh.vertices[mesh.indices[i]].position};
        glm::vec2 b{mesh.vertices[mesh.indices[i + 1]].position};
        glm::vec2 c{mesh.vertices[mesh.indices[i + 2]].position};
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) / 3.0f * area;
        total += area;
    }
    // With no area the sum is still zero and is returned as it is, which avoids 0 / 0. The Empty
    // case relies on this to count as centred.
    return total > 0.0f ? sum / total : sum;
}

class UiGraphics : public uitest::UiFixture {
protected:
    // A null parent means the fixture's Panel(). The returned reference is the Image, from which
    // tests reach its object and RectTransform.
    platform::Image& AddImage(const std::string& name, glm::vec2 size,
                              platform::Transform* parent = nullptr) {
        return Box(parent != nullptr ? *parent : Panel(), name, size).AddComponent<platform::Image>();
    }
    // Reports a bad sprite with EXPECT, since ASSERT cannot be used in a function that returns a
    // value. The caller owns the sprite and hands the image a plain pointer, so it must keep the
    // result in a local while the image uses it.
    static std::unique_ptr<platform::Sprite> MakeSprite(const char* json) {
        auto sprite = platform::Sprite::Parse(json, "test/sprite.json", "Atlas/Test/sprite");
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }
};

struct FillCase {
    const char* name;
    platform::FillMethod method;
    // The meaning depends on the method. In the cases below 0 is the left for Horizontal and the
    // bottom for Vertical, while Radial360 counts 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    // Fraction of the rectangle's area that stays visible, from 0 to 1.
    float amount;
    // Matters for the radial cases: the same quarter from the top lies right of the centre when
    // true and left of it when false. The linear cases pass true.
    bool clockwise;
    glm::vec2 centroidSign;  // which side of the centre the filled part lies on (0: centred)
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class UiFill : public UiGraphics, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFill, FilledImageCoversTheFillAmountFromItsOrigin) {
    const FillCase& c = GetParam();
    platform::Image& image = AddImage("Bar", {400.0f, 200.0f});
    image.SetType(platform::ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const platform::UiMesh& mesh = image.LocalMesh();
    // The eighth shows that the sweep follows the rectangle's proportions: up to the corner (200,
    // 100) it covers 10000, which is 80000 * 0.125, while a true 45 degrees would cover 15000.
    EXPECT_NEAR(MeshArea(mesh), 400.0f * 200.0f * c.amount, 1.0f);
    glm::vec2 centroid = MeshCentroid(mesh);
    for (int axis = 0; axis < 2; ++axis) {
        if (c.centroidSign[axis] == 0.0f) {
            EXPECT_NEAR(centroid[axis], 0.0f, 0.5f) << "axis " << axis;
        } else {
            // The product is positive when the centroid lies on the expected side. A quarter
            // filled from the left spans x -200 to -100, so its centroid is -150 and the product
            // is 150.
            EXPECT_GT(centroid[axis] * c.centroidSign[axis], 1.0f) << "axis " << axis;
        }
    }
    // The uv must still match the position in the whole rectangle, so a partial fill cuts the
    // picture instead of squeezing it. At x = -100 u is 0.25 whatever the fill amount.
    for (const platform::UiVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x + 200.0f) / 400.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 100.0f) / 200.0f, 1e-4f);
    }
}

using platform::FillMethod;
// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiFill,
    ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, true, {-1, 0}},
                      FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, true, {1, 0}},
                      FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.5f, true, {0, -1}},
                      FillCase{"VerticalFull", FillMethod::Vertical, 1, 1.0f, true, {0, 0}},
                      FillCase{"Empty", FillMethod::Horizontal, 0, 0.0f, true, {0, 0}},
                      FillCase{"RadialTopClockwiseQuarter", FillMethod::Radial360, 2, 0.25f, true, {1, 1}},
                      FillCase{"RadialTopCounterQuarter", FillMethod::Radial360, 2, 0.25f, false, {-1, 1}},
                      FillCase{"RadialBottomClockwiseHalf", FillMethod::Radial360, 0, 0.5f, true, {-1, 0}},
                      FillCase{"RadialRightEighth", FillMethod::Radial360, 1, 0.125f, false, {1, 1}},
                      FillCase{
                          "RadialLeftClockwiseThreeQuarters", FillMethod::Radial360, 3, 0.75f, true, {1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiGraphics, SlicedImageKeepsItsBordersAndShrinksThemWhenTooSmall) {
    // The border reads left, bottom, right, top: 20 and 10 size the first quad checked below, and
    // 20 + 30 is the side total of 50.
    auto sprite = MakeSprite(R"({"size": [100, 100], "border": [20, 10, 30, 40], "shape": "rect"})");
    platform::Image& image = AddImage("Panel", {300.0f, 200.0f});
    image.SetSprite(sprite.get());
    image.SetType(platform::ImageType::Sliced);
    const platform::UiMesh& mesh = image.LocalMesh();
    // Nine quads that share no vertices, four each. This is an ASSERT because the checks below
    // index into the array.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left quad is exactly the left and bottom borders, with their uv insets.
    EXPECT_EQ(glm::vec2(mesh.vertices[0].position), glm::vec2(-150.0f, -100.0f));
    // Vertex 2 is the corner diagonally opposite vertex 0: -150 + 20 and -100 + 10.
    EXPECT_EQ(glm::vec2(mesh.vertices[2].position), glm::vec2(-130.0f, -90.0f));
    // The inset is border over sprite size, 20 / 100 and 10 / 100, and does not depend on how
    // large the image is drawn.
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.2f, 1e-6f);
    EXPECT_NEAR(mesh.vertices[2].uv.y, 0.1f, 1e-6f);
    // As overlaps would count twice, an exact total means the nine quads tile the rectangle
    // without gaps or double cover.
    EXPECT_NEAR(MeshArea(mesh), 300.0f * 200.0f, 0.5f);

    // 40 wide is less than the 50 of the side borders: they shrink to 16 and 24 and meet.
    image.rectTransform().SetSizeDelta({40.0f, 200.0f});
    const platform::UiMesh& small = image.LocalMesh();
    EXPECT_NEAR(MeshArea(small), 40.0f * 200.0f, 0.5f);
    EXPECT_EQ(small.vertices.size(), 6u * 4u) << "the empty middle column is left out";
    // Both borders shrink by the same factor 40 / 50, so the left one is 20 * 0.8 = 16 wide,
    // measured from the left edge at -20.
    EXPECT_NEAR(small.vertices[2].position.x, -20.0f + 16.0f, 1e-4f);

    // The width goes back to 300 as well, because at 40 there is no middle quad to leave out. Nine
    // quads less the centre make eight.
    image.SetFillCenter(false);
    image.rectTransform().SetSizeDelta({300.0f, 200.0f});
    EXPECT_EQ(image.LocalMesh().vertices.size(), 8u * 4u);
}

TEST_F(UiGraphics, PreserveAspectAndNativeSizeFollowTheSprite) {
    auto sprite = MakeSprite(R"({"size": [100, 50], "shape": "circle"})");
    platform::Image& image = AddImage("Icon", {200.0f, 200.0f});
    image.SetSprite(sprite.get());
    image.SetPreserveAspect(true);
    const platform::UiMesh& mesh = image.LocalMesh();
    // The 100x50 sprite grows by the smaller of 200 / 100 and 200 / 50, so it is drawn 200x100 and
    // centred, with empty bands above and below.
    EXPECT_EQ(glm::vec2(mesh.vertices[0].position), glm::vec2(-100.0f, -50.0f));
    EXPECT_EQ(glm::vec2(mesh.vertices[2].position), glm::vec2(100.0f, 50.0f));
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().Size(), glm::vec2(100.0f, 50.0f));
}

TEST_F(UiGraphics, MissingSpriteIsLoggedAndDrawnAsPlainColour) {
    // The capture must exist before SetSprite is called, or the warning would be missed.
    platform::LogCapture log;
    platform::Image& image = AddImage("Icon", {64.0f, 64.0f});
    EXPECT_FALSE(image.SetSprite("NoSuchPack/none"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NoSuchPack/none"));
    EXPECT_EQ(image.MainSprite(), nullptr);
    // A failed lookup still leaves a drawable quad of four vertices, so the image does not vanish.
    EXPECT_EQ(image.LocalMesh().vertices.size(), 4u);
}

TEST_F(UiGraphics, ShadowDrawsAnOffsetCopyBehindTheGraphic) {
    platform::Image& image = AddImage("Badge", {100.0f, 100.0f});
    image.SetColor({1.0f, 0.5f, 0.0f, 0.8f});
    auto& shadow = image.gameObject().AddComponent<platform::Shadow>();
    shadow.SetEffectDistance({4.0f, -6.0f});
    const platform::UiMesh& mesh = image.LocalMesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // The first four vertices are the shadow and the last four the graphic, in the same corner
    // order, so they can be compared in pairs.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[i].position, mesh.vertices[i + 4].position + glm::vec3(4.0f, -6.0f, 0.0f));
        // The test sets no effect colour, so 0.5 is the shadow's default alpha. It is multiplied
        // by the image's 0.8, so a fading graphic fades its shadow too.
        EXPECT_NEAR(mesh.vertices[i].color.a, 0.5f * 0.8f, 1e-6f);
        EXPECT_EQ(mesh.vertices[i + 4].color, image.Color());
    }
    // Triangles are drawn in index order, so the first six indices must address vertices 0 to 3
    // for the shadow to end up behind.
    EXPECT_LT(*std::max_element(mesh.indices.begin(), mesh.indices.begin() + 6), 4u)
        << "shadow triangles first";
    // Switching the effect off must also drop the cached mesh, or the eight old vertices would
    // come back.
    shadow.SetEnabled(false);
    EXPECT_EQ(image.LocalMesh().vertices.size(), 4u);
}

TEST_F(UiGraphics, CanvasGroupAlphaMultipliesDownTheTreeWithoutRebuildingGeometry) {
    platform::GameObject& outer = Box(Panel(), "Outer", {500.0f, 500.0f});
    auto& outerGroup = outer.AddComponent<platform::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    platform::GameObject& inner = Box(outer.transform(), "Inner", {300.0f, 300.0f});
    inner.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
    platform::Image& image = AddImage("Leaf", {100.0f, 100.0f}, &inner.transform());
    image.SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    platform::Image& apart = AddImage("Apart", {100.0f, 100.0f}, &inner.transform());
    // Its own group keeps alpha 1 and cuts off both parents, so this leaf stays at 1 although it
    // sits in the same Inner object.
    apart.gameObject().AddComponent<platform::CanvasGroup>().ignoreParentGroups = true;

    platform::Canvas& canvas = *Root().GetComponent<platform::Canvas>();
    canvas.BuildDrawList();
    // 0.5 from Outer, 0.5 from Inner and the image's own 0.8 multiply to 0.2.
    EXPECT_NEAR(image.Mesh().vertices[0].color.a, 0.2f, 1e-6f);
    EXPECT_NEAR(apart.Mesh().vertices[0].color.a, 1.0f, 1e-6f);
    // Taken after the first draw, so the count already includes the initial build.
    uint64_t builds = image.GeometryBuilds();

    outerGroup.alpha = 1.0f;
    canvas.BuildDrawList();
    // 1.0 * 0.5 * 0.8 = 0.4. The vertex colours change while the build count stays, so group alpha
    // has to be applied apart from the geometry.
    EXPECT_NEAR(image.Mesh().vertices[0].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(image.GeometryBuilds(), builds);
}

TEST_F(UiGraphics, DrawOrderIsHierarchyOrderAndFollowsSiblingChanges) {
    platform::Image& a = AddImage("A", {10.0f, 10.0f});
    platform::Image& b = AddImage("B", {10.0f, 10.0f});
    platform::Image& child = AddImage("AChild", {10.0f, 10.0f}, &a.transform());
    platform::Image& hidden = AddImage("Hidden", {10.0f, 10.0f});
    hidden.gameObject().SetActive(false);
    platform::Canvas& canvas = *Root().GetComponent<platform::Canvas>();
    // Each call builds a fresh draw list, so the string shows the hierarchy as it is at that
    // moment.
    auto names = [&canvas] {
        std::string joined;
        for (const platform::UiDrawItem& item : canvas.BuildDrawList().items) {
            joined += item.graphic->gameObject().Name() + " ";
        }
        return joined;
    };
    // A parent comes before its children and a subtree before the next sibling. The inactive image
    // is absent.
    EXPECT_EQ(names(), "A AChild B ");
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "B A AChild ");
    // Depth is the position in the list built last: B 0, A 1, AChild 2. It would be 1 before the
    // sibling change, so names() has to run first. A graphic that is not drawn reports -1.
    EXPECT_EQ(child.Depth(), 2);
    EXPECT_EQ(hidden.Depth(), -1);
}

TEST_F(UiGraphics, AnimatorColourTracksDriveGraphicsAndGroups) {
    platform::Image& image = AddImage("Glow", {10.0f, 10.0f});
    // Goes through the base interface that an animator would use, to show that a write there
    // reaches the image's real colour and leaves red, green and blue alone.
    platform::AnimatedColor& animated = image;
    animated.SetAnimationAlpha(0.25f);
    EXPECT_EQ(image.Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    auto& group = image.gameObject().AddComponent<platform::CanvasGroup>();
    static_cast<platform::AnimatedColor&>(group).SetAnimationAlpha(0.5f);
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_EQ(animated.AnimationTargetName(), "Image");
}

}  // namespace
