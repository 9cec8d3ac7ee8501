// The hollow mask over a button on the game's UI root: its frame mesh around the hole, and taps that reach
// the button through the hole only; and the raycaster that reports only the front-most graphic.
#include "ui/HollowOutMask.hpp"

#include "WindowFixture.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRoot.hpp"
#include "ui/KoGraphicRaycaster.hpp"

#include <memory>
#include <vector>

namespace {

// A full-screen button under a full-screen mask whose 200x200 hole sits 300 units right of the centre.
constexpr const char* kGuide = R"({
    "name": "Guide", "rect": {"stretch": true},
    "children": [
      {"name": "Under", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "bg", "rect": {"stretch": true},
       "components": [{"type": "HollowOutMask", "color": [0, 0, 0, 0.6], "inner": "Hole"}],
       "children": [{"name": "Hole", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 200]}}]}]
})";

class HollowOutMaskTest : public windowtest::WindowFixture {
protected:
    HollowOutMaskTest() {
        source = platform::Template::Parse(kGuide, "test/Guide.json", platform::ComponentRegistry::Global());
        EXPECT_NE(source, nullptr);
        guide = scene.Instantiate(*source, UIRootTwoD::Instance()->normalCanvas);
        mask = guide->Find("bg")->GetComponent<HollowOutMask>();
        button = guide->Find("Under")->GetComponent<platform::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }

    std::unique_ptr<platform::Template> source;
    platform::GameObject* guide = nullptr;
    HollowOutMask* mask = nullptr;
    platform::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(HollowOutMaskTest, DrawsAFrameOfEightTrianglesAroundTheHole) {
    ASSERT_TRUE(mask->HasHole());
    EXPECT_EQ(mask->outer_lb, glm::vec2(-540.0f, -960.0f));
    EXPECT_EQ(mask->outer_rt, glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(mask->inner_lb, glm::vec2(200.0f, -100.0f));
    EXPECT_EQ(mask->inner_rt, glm::vec2(400.0f, 100.0f));

    const platform::UiMesh& mesh = mask->LocalMesh();
    const glm::vec2 corners[8] = {{-540, -960}, {-540, 960}, {540, 960}, {540, -960},
                                  {200, -100},  {200, 100},  {400, 100}, {400, -100}};
    ASSERT_EQ(mesh.vertices.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(glm::vec2(mesh.vertices[i].position), corners[i]) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].color, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    }
    const std::vector<uint32_t> triangles = {0, 1, 4, 1, 4, 5, 1, 5, 2, 2, 5, 6,
                                             2, 6, 3, 6, 3, 7, 4, 7, 3, 0, 4, 3};
    EXPECT_EQ(mesh.indices, triangles);

    mask->SetInner(nullptr);
    EXPECT_EQ(mask->LocalMesh().vertices.size(), 4u) << "no hole: a plain rectangle";
}

TEST_F(HollowOutMaskTest, TapsReachWhatLiesBeneathOnlyThroughTheHole) {
    const glm::vec2 hole{540.0f + 300.0f, 960.0f};
    Tap(hole);
    EXPECT_EQ(clicks, 1);
    Tap({540.0f + 300.0f + 120.0f, 960.0f});  // just right of the hole
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // A hole that moves is followed every frame with realtimeRefresh.
    mask->realtimeRefresh = true;
    auto* holeRect = guide->Find("bg/Hole")->GetComponent<platform::RectTransform>();
    holeRect->SetAnchoredPosition({0.0f, 0.0f});
    Frames(1);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    Tap(hole);
    EXPECT_EQ(clicks, 2);

    mask->SetInner(nullptr);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2) << "without a hole every point blocks";
}

// The game's raycaster reports only the front-most graphic that passes (the mask, or what lies under the
// hole); a canvas with the toolkit's raycaster reports every graphic under the point.
TEST_F(HollowOutMaskTest, TheGamesRaycasterReportsOnlyTheFrontMostPassingGraphic) {
    platform::GameObject& under = button->gameObject();
    const glm::vec2 hole{540.0f + 300.0f, 960.0f};
    const std::pair<glm::vec2, platform::GameObject*> cases[] = {{kCentre, &mask->gameObject()},
                                                                 {hole, &under}};
    for (const auto& [point, expected] : cases) {
        const std::vector<platform::UiRaycastHit>& hits = platform::EventSystem::RaycastAll(point);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(&hits[0].gameObject(), expected);
    }

    platform::GameObject& plain = platform::CreateUiRoot(scene, "PlainRoot", nullptr, -1);
    platform::GameObject& panel = plain.transform().Find("NormalPanel")->gameObject();
    platform::GameObject& back = panel.CreateChild("Back");
    back.AddComponent<platform::Image>();
    platform::GameObject& front = panel.CreateChild("Front");
    front.AddComponent<platform::Image>();
    const std::vector<platform::UiRaycastHit>& all = platform::EventSystem::RaycastAll(kCentre);
    ASSERT_EQ(all.size(), 3u) << "the game canvas's one hit, then both of the plain canvas";
    EXPECT_EQ(&all[0].gameObject(), &mask->gameObject());
    EXPECT_EQ(&all[1].gameObject(), &front);
    EXPECT_EQ(&all[2].gameObject(), &back);
}

}  // namespace
