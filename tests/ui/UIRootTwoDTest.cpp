// The UI root from its real template: one root only, its panels in draw order, window placement that
// keeps the local layout, and a UI camera whose conversions match the canvas.
#include "ui/UIRootTwoD.hpp"

#include "WindowFixture.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using platform::LogCapture;
using platform::LogLevel;

class UIRootTwoDTest : public windowtest::WindowFixture {};

// The root under test is the one the fixture made from the template, so the first check ties the
// singleton to that object before its panels are examined.
TEST_F(UIRootTwoDTest, FindsItsFourPanelsInDrawOrderAndStaysAcrossLoads) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->gameObject(), uiRoot);
    const std::pair<WindowType, const char*> panels[] = {{WindowType::Normal, "NormalPanel"},
                                                         {WindowType::Modal, "ModalPanel"},
                                                         {WindowType::Tips, "TipsPanel"},
                                                         {WindowType::System, "SystemPanel"}};
    // Starts below the first possible sibling index, so the first panel may have index 0. Later
    // siblings are drawn on top, hence the strictly rising order.
    int previous = -1;
    for (const auto& [type, name] : panels) {
        platform::Transform* panel = root->Panel(type);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->gameObject().Name(), name);
        EXPECT_GT(panel->GetSiblingIndex(), previous) << "drawn after the panel before it";
        previous = panel->GetSiblingIndex();
    }
    EXPECT_TRUE(uiRoot->KeepAcrossLoads());
    // Loading another scene would destroy ordinary objects; getting the same pointer back shows
    // that the root was kept and not built again.
    scene.LoadScene("Other");
    Frames(1);
    EXPECT_EQ(UIRootTwoD::Instance(), root);
}

TEST_F(UIRootTwoDTest, ASecondRootDestroysItselfAtOnce) {
    log.Clear();  // from here on
    const platform::Template* source = LocalAssetMgr::Instance().Load_UITemplate("UIRoot");
    // The same template is used again, so the second root goes through the same start-up as the
    // first. The checks follow without a frame: the duplicate must be gone when Instantiate
    // returns.
    platform::GameObject* second = scene.Instantiate(*source);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(log.Contains(" UIRoot2D Already Awaked !!! "));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_FALSE(second->ActiveInHierarchy());
    // The duplicate must not have taken over the singleton on its way out.
    EXPECT_EQ(&UIRootTwoD::Instance()->gameObject(), uiRoot);
}

TEST_F(UIRootTwoDTest, SortWindowKeepsTheLocalLayout) {
    platform::GameObject& window = scene.CreateObject("Win_Probe");
    auto& rect = window.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta({300.0f, 200.0f});
    rect.SetAnchoredPosition({120.0f, -40.0f});
    window.transform().SetLocalScale(glm::vec3(0.5f));
    // Moving to a new parent must keep the local values, not the world position; otherwise the
    // anchored position and the 0.5 scale would be recalculated for the panel.
    UIRootTwoD::Instance()->SortWindow(window.transform(), WindowType::Modal);
    EXPECT_EQ(window.transform().Parent(), UIRootTwoD::Instance()->modalCanvas);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(120.0f, -40.0f));
    EXPECT_EQ(window.transform().LocalScale(), glm::vec3(0.5f));
    platform::UiRect screen;
    ASSERT_TRUE(rect.GetScreenRect(screen));
    // The screen is 1080x1920, so its centre is (540, 960). Anchored y points up while screen y
    // points down: an offset of (120, -40) lands at (660, 1000).
    EXPECT_NEAR(screen.Center().x, 540.0f + 120.0f, 0.01f);
    EXPECT_NEAR(screen.Center().y, 960.0f + 40.0f, 0.01f);
}

TEST_F(UIRootTwoDTest, TheUICameraMapsUIPositionsToTheirScreenPoints) {
    platform::Camera* camera = UIRootTwoD::Instance()->UICamera;
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled()) << "it converts points; it draws nothing";
    // A disabled camera must not be picked up as the main camera either.
    EXPECT_EQ(platform::Camera::Main(), nullptr);

    platform::GameObject& marker = scene.CreateObject("Marker", UIRootTwoD::Instance()->normalCanvas);
    auto& rect = marker.AddComponent<platform::RectTransform>();
    // Both anchors are at the top left corner, so the anchored position (200, -300) is simply 200
    // to the right and 300 down on the screen.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({200.0f, -300.0f});
    (void)rect.Rect();
    glm::vec3 screen = camera->WorldToScreenPoint(marker.transform().Position());
    EXPECT_NEAR(screen.x, 200.0f, 0.01f);
    EXPECT_NEAR(screen.y, 300.0f, 0.01f);

    // A new screen shape moves the canvas; the camera follows at the end of the frame.
    backend.Resize({540, 960});
    // The camera adapts during this frame, so the conversion is not read before it. At half the
    // width and height the same marker maps to (100, 150).
    Frames(1);
    (void)rect.Rect();
    screen = camera->WorldToScreenPoint(marker.transform().Position());
    EXPECT_NEAR(screen.x, 100.0f, 0.01f);
    EXPECT_NEAR(screen.y, 150.0f, 0.01f);
}

}  // namespace
