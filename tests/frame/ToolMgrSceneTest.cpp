// ToolMgr's animation-state helper and its screen-to-scene hit tests, with real cameras, colliders and a
// UI canvas in a headless frame.
#include "frame/ToolMgr.hpp"

#include "FrameFixture.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRoot.hpp"

#include <glm/geometric.hpp>

#include <memory>

namespace {

using platform::Camera;
using platform::GameObject;

// Checks what ToolMgr reports against geometry and clip data that can be worked out by hand, in a
// headless scene. The click test places a camera, a collider and a UI element, then moves the
// pointer before asking ClickObj, which takes no position of its own. The plane test passes camera
// and screen point as arguments, so the pointer plays no part there. The animation test needs no
// camera: it builds an object from JSON and reads the state back from its Animator.
class ToolMgrSceneTest : public FrameFixture {
protected:
    // The x angle is the pitch: -90 looks straight down, and -45 from (0, 10, 10) looks down along
    // -z at the origin.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, bool orthographic) {
        GameObject& object = scene.CreateObject("Main Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.projection =
            orthographic ? platform::CameraProjection::Orthographic : platform::CameraProjection::Perspective;
        camera.isMain = true;
        return camera;
    }
    // The position is fed before the frame runs, so that frame already works with the new pointer;
    // call this before ClickObj.
    void PointAt(glm::vec2 screen) {
        platform::Input::FeedPointerMove(screen);
        engine.Frame();
    }

    ToolMgr& tools = ToolMgr::Instance();
    // The middle of the 540x960 screen, and a point on its left edge.
    static constexpr glm::vec2 kCentre{270.0f, 480.0f};
    static constexpr glm::vec2 kLeft{20.0f, 480.0f};
};

TEST_F(ToolMgrSceneTest, ClickObjFindsTheColliderUnderThePointerUnlessUILiesOverIt) {
    MakeCamera({0.0f, 10.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}, true);
    GameObject& plate = scene.CreateObject("Plate");
    // The plate stays at the origin, straight below the camera, so the ray through the screen
    // centre meets it and the one near the left edge passes beside it.
    plate.AddComponent<platform::BoxCollider>().size = glm::vec3(2.0f, 0.2f, 2.0f);
    GameObject& ui = platform::CreateUiRoot(scene);
    GameObject& badge = ui.transform().Find("NormalPanel")->gameObject().CreateChild("Badge");
    auto& badgeRect = badge.AddComponent<platform::RectTransform>();
    badgeRect.SetSizeDelta({200.0f, 200.0f});
    platform::Image& image = badge.AddComponent<platform::Image>();
    // The badge starts inactive, so the first half also shows that a hidden element does not block
    // the click.
    badge.SetActive(false);

    PointAt(kCentre);
    EXPECT_FALSE(tools.ScenePosOnUI(kCentre));
    EXPECT_EQ(tools.ClickObj(), &plate);
    PointAt(kLeft);
    EXPECT_EQ(tools.ClickObj(), nullptr) << "no collider there";

    badge.SetActive(true);
    PointAt(kCentre);
    EXPECT_TRUE(tools.ScenePosOnUI(kCentre));
    EXPECT_EQ(tools.ClickObj(), nullptr) << "the UI element covers the collider";
    // ScenePosOnUI goes by its argument: the pointer still rests on the centre, where the badge
    // is, yet the left point is free.
    EXPECT_FALSE(tools.ScenePosOnUI(kLeft));

    // The badge stays active here and no frame runs in between, so the change has to count at the
    // very next query.
    image.SetRaycastTarget(false);
    EXPECT_FALSE(tools.ScenePosOnUI(kCentre)) << "only raycast targets count as UI";
    EXPECT_EQ(tools.ClickObj(), &plate);
}

TEST_F(ToolMgrSceneTest, TheClickRayMeetsTheHorizontalPlaneOfTheGivenHeight) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        bool orthographic;
    };
    const Case cases[] = {
        {"top-down orthographic", {0.0f, 10.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}, true},
        {"tilted orthographic", {0.0f, 9.0f, 7.5f}, {-50.0f, 0.0f, 0.0f}, true},
        {"perspective at 45 degrees", {0.0f, 10.0f, 10.0f}, {-45.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera(c.position, c.euler, c.orthographic);
        for (glm::vec2 screen : {kCentre, kLeft, glm::vec2(500.0f, 100.0f)}) {
            glm::vec3 direction = tools.GetCameraDir(camera, screen);
            // An orthographic ray starts at a different place for each screen point, so the
            // near-plane point serves as the start of the ray for both projections.
            glm::vec3 near = camera.NearClipPoint(screen);
            if (c.orthographic) {
                // Orthographic rays are parallel: the direction is the camera's forward vector
                // whichever screen point is asked for.
                EXPECT_LT(glm::length(direction - camera.Forward()), 1e-5f);
            } else {
                // In perspective the direction runs from the camera to the near-plane point and
                // keeps that length, so callers that need a unit vector must normalise it.
                EXPECT_LT(glm::length(direction - (near - camera.Position())), 1e-4f) << "not normalised";
            }
            for (float height : {0.0f, 0.5f}) {
                glm::vec3 hit = tools.GetClickPos(screen, camera, height);
                EXPECT_NEAR(hit.y, height, 1e-4f);
                // On the camera's ray under that point.
                glm::vec3 along = glm::normalize(hit - near);
                // A dot product above 0.99999 allows about a quarter of a degree; a hit behind the
                // near plane would give about -1.
                EXPECT_GT(glm::dot(along, glm::normalize(camera.ScreenPointToRay(screen).direction)),
                          0.99999f);
            }
        }
        // Only the perspective camera aims exactly at the origin. The tilted orthographic one, 9
        // up at 50 degrees, travels 9 / tan 50 = 7.55 along z from 7.5 and lands near z = -0.05,
        // outside this tolerance.
        if (!c.orthographic) {
            glm::vec3 centre = tools.GetClickPos(kCentre, camera, 0.0f);
            EXPECT_LT(glm::length(centre), 1e-3f) << "it looks at the origin";
        }
        // Without this the next case would add a second camera marked as main.
        scene.Destroy(&camera.gameObject());
        engine.Frame();
    }
}

// Jump lifts the object itself (empty track path) from y 0 to 2 in half a second, so half of the
// state is 0.25 s and y = 1.
constexpr const char* kJumper = R"({"name": "Jumper", "components": [{"type": "Animator", "layers": [
    {"name": "Base", "default": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Jump", "length": 0.5, "tracks": [{"path": "", "property": "position",
                                                  "keys": [[0, [0, 0, 0]], [0.5, [0, 2, 0]]]}]}]}]}]})";

TEST_F(ToolMgrSceneTest, PlayAnimationPlaysOrKeepsTheStateAndReturnsItsLength) {
    platform::ComponentRegistry registry;
    platform::RegisterPlatformComponents(registry);
    auto source = platform::Template::Parse(kJumper, "test/Jumper.json", registry);
    ASSERT_NE(source, nullptr);
    GameObject* jumper = scene.Instantiate(*source);
    auto* animator = jumper->GetComponent<platform::Animator>();

    // The arguments after the name are the normalised start time, the fade time, the layer, and
    // whether a state that is already playing restarts.
    EXPECT_FLOAT_EQ(tools.PlayAnimation(animator, "Jump", 0.5f, 0.0f, 0, true), 0.5f);
    platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Jump"));
    EXPECT_FLOAT_EQ(state.normalizedTime, 0.5f);
    EXPECT_NEAR(jumper->transform().Position().y, 1.0f, 1e-4f) << "applied at once";

    // 0.1 s of a 0.5 s state adds 0.2 to the normalised time, so 0.5 becomes 0.7, and the call
    // with false must leave it there.
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(tools.PlayAnimation(animator, "Jump", 0.0f, 0.0f, 0, false), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f) << "not restarted";
    tools.PlayAnimation(animator, "Jump", 0.0f, 0.0f, 0, true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "restarted";

    EXPECT_FLOAT_EQ(tools.PlayAnimation(animator, "Idle", 0.0f, 0.25f, 0, true), 1.0f);
    EXPECT_TRUE(animator->IsInTransition(0)) << "a fade time cross-fades";
    // The state being faded in already counts as the current one while the transition is still
    // running.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    platform::LogCapture log;
    // A null animator is reported as an error and gives length 0, so a caller waiting for that
    // length does not wait.
    EXPECT_FLOAT_EQ(tools.PlayAnimation(nullptr, "Jump", 0.0f, 0.0f, 0, true), 0.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "没有Animatro"));
}

}  // namespace
