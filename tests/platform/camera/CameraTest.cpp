// Camera: screen/world conversions for both projections and several screen shapes, matrices that agree
// with them, rays through screen points, the main-camera choice and the template type.
#include "platform/camera/Camera.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"

using platform::Camera;
using platform::CameraProjection;
using platform::Screen;

namespace {

// Compares each component against an absolute tolerance. Failures are reported at these lines and
// not at the caller's, so the text passed in is what tells the checks apart.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Gives each test its own scene and puts back the two pieces of static state that the tests
// change, the screen size and the chosen main camera, so no test depends on the one before.
class CameraFixture : public ::testing::Test {
protected:
    // This body runs before the scene member is destroyed, so the main-camera choice is dropped
    // while the cameras still exist.
    ~CameraFixture() override {
        Screen::SetSize({540, 960});
        Camera::SetMain(nullptr);
    }

    // A camera tilted down and turned, so no axis lines up by accident.
    Camera& MakeCamera(CameraProjection projection, std::string name = "Camera") {
        // The scene owns the object and the object owns the camera, so the returned reference is
        // valid until that object is destroyed.
        platform::GameObject& object = scene.CreateObject(std::move(name));
        object.transform().SetPosition({1.0f, 8.0f, 6.0f});
        object.transform().SetEulerAngles({-50.0f, 20.0f, 0.0f});
        Camera& camera = object.AddComponent<Camera>();
        camera.projection = projection;
        // Both the orthographic size and the field of view are set, so one helper serves either
        // projection.
        camera.orthographicSize = 3.6f;
        camera.fieldOfView = 40.0f;
        camera.nearClip = 0.5f;
        camera.farClip = 50.0f;
        return camera;
    }

    platform::Scene scene;
};

using ShapeAndProjection = std::tuple<glm::ivec2, CameraProjection>;

// The parameter comes in through WithParamInterface because CameraFixture already derives from
// Test; TestWithParam would add a second Test base.
class CameraRoundTrip : public CameraFixture, public ::testing::WithParamInterface<ShapeAndProjection> {};

// The z of a screen point is a depth in world units along the view direction, not a normalised
// depth value. The points cover two corners, the centre and an off-centre spot, with depths from
// the near plane at 0.5 up to 25.
TEST_P(CameraRoundTrip, ScreenToWorldAndBackLandOnTheSamePixel) {
    auto [size, projection] = GetParam();
    // The size is set before any conversion, because the camera takes its aspect and pixel scale
    // from Screen.
    Screen::SetSize(size);
    Camera& camera = MakeCamera(projection);
    glm::vec2 pixels(size);
    const glm::vec3 points[] = {
        {0.0f, 0.0f, 0.5f},
        {pixels.x, pixels.y, 10.0f},
        {pixels.x * 0.5f, pixels.y * 0.5f, 3.0f},
        {pixels.x * 0.1f, pixels.y * 0.8f, 25.0f},
    };
    for (glm::vec3 screen : points) {
        glm::vec3 world = camera.ScreenToWorldPoint(screen);
        ExpectNear(camera.WorldToScreenPoint(world), screen, 1e-2f, "screen point round trip");
        // The dot product with the forward vector drops any sideways offset. A corner point is
        // farther from the camera than its z in a straight line, yet must still give z here.
        EXPECT_NEAR(glm::dot(world - camera.Position(), camera.Forward()), screen.z, 1e-4f)
            << "depth is the distance along the view direction";
    }
    const glm::vec3 worlds[] = {{0.0f, 0.0f, 0.0f}, {-2.0f, 1.0f, -3.0f}, {4.0f, -0.5f, 1.5f}};
    for (glm::vec3 world : worlds) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-3f,
                   "world round trip");
    }
}

// Computes each pixel a second way, through the matrices, and compares it with WorldToScreenPoint.
// If the two drifted apart, picking would miss what is drawn.
TEST_P(CameraRoundTrip, TheMatricesTheRendererUsesAgreeWithTheConversions) {
    auto [size, projection] = GetParam();
    Screen::SetSize(size);
    Camera& camera = MakeCamera(projection);
    glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (glm::vec3 world : {glm::vec3(0.0f), glm::vec3(-2.0f, 1.0f, -3.0f), glm::vec3(3.0f, 0.5f, 2.0f)}) {
        glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // The division by w does the perspective foreshortening; in the orthographic case w is 1
        // and it changes nothing.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * static_cast<float>(size.x), screen.x, 1e-2f);
        // Maps -1..1 to pixels with a flip: ndc y = 1 gives row 0, and y = -1 gives the full
        // height.
        EXPECT_NEAR((1.0f - ndc.y) * 0.5f * static_cast<float>(size.y), screen.y, 1e-2f)
            << "clip y is up, screen y is down";
    }
    // The near and far planes sit at clip depth -1 and +1.
    for (auto [distance, depth] : {std::pair{camera.nearClip, -1.0f}, std::pair{camera.farClip, 1.0f}}) {
        // Points straight ahead of the camera at the two clip distances, 0.5 and 50, must land
        // exactly on the ends of the depth range.
        glm::vec4 clip = viewProjection * glm::vec4(camera.Position() + camera.Forward() * distance, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-3f);
    }
}

// Checks the ray in three steps: its direction has unit length, its origin is the near-plane point
// under the pixel, and a point farther along it projects back to that same pixel.
TEST_P(CameraRoundTrip, RaysStartOnTheNearPlaneAndPassUnderTheirPixel) {
    auto [size, projection] = GetParam();
    Screen::SetSize(size);
    Camera& camera = MakeCamera(projection);
    glm::vec2 screen(static_cast<float>(size.x) * 0.3f, static_cast<float>(size.y) * 0.7f);
    platform::Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    ExpectNear(ray.origin, camera.NearClipPoint(screen), 1e-5f, "origin is the near-plane point");
    // The origin's depth equals nearClip in both projections, although off centre in perspective
    // its straight-line distance from the camera is larger.
    EXPECT_NEAR(glm::dot(ray.origin - camera.Position(), camera.Forward()), camera.nearClip, 1e-4f);
    if (projection == CameraProjection::Orthographic) {
        ExpectNear(ray.direction, camera.Forward(), 1e-6f, "orthographic rays are parallel");
    }
    // Wherever the ray meets the ground plane y = 0, that point is drawn under the same pixel.
    float along = -ray.origin.y / ray.direction.y;
    // Solving origin.y + t * direction.y = 0 gives the distance used here. It needs a ray that is
    // not level, which holds because the camera is tilted 50 degrees down and the pixel lies below
    // the screen's centre.
    glm::vec3 ground = ray.GetPoint(along);
    glm::vec3 back = camera.WorldToScreenPoint(ground);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
}

// Three shapes times two projections give six runs of each parameterised test: a common portrait
// shape, a very tall one and a wide one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CameraRoundTrip,
    ::testing::Combine(::testing::Values(glm::ivec2(540, 960), glm::ivec2(300, 1200), glm::ivec2(1600, 500)),
                       ::testing::Values(CameraProjection::Orthographic, CameraProjection::Perspective)));

// Uses a camera looking straight down, so the expected world points can be worked out by hand from
// the size and the aspect.
TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeightAndTheScreenOriginIsTopLeft) {
    Screen::SetSize({300, 1200});
    platform::GameObject& object = scene.CreateObject("TopDown");
    object.transform().SetPosition({0.0f, 10.0f, 0.0f});
    object.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.projection = CameraProjection::Orthographic;
    camera.orthographicSize = 4.0f;

    ExpectNear(camera.Forward(), {0.0f, -1.0f, 0.0f}, 1e-6f, "looks down its local -z");
    // Aspect 0.25: the view is 8 units tall and 2 wide; top of the screen is world -z, right is +x.
    ExpectNear(camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), {-1.0f, 0.0f, -4.0f}, 1e-4f, "top-left");
    // The depth of 10 equals the camera's height, so these points lie on the ground plane y = 0.
    ExpectNear(camera.ScreenToWorldPoint({300.0f, 1200.0f, 10.0f}), {1.0f, 0.0f, 4.0f}, 1e-4f,
               "bottom-right");
    // Viewport coordinates are fractions from the top left: 150 / 300 = 0.5 and 300 / 1200 = 0.25,
    // with the depth passed through unchanged.
    ExpectNear(camera.ScreenToViewportPoint({150.0f, 300.0f, 2.0f}), {0.5f, 0.25f, 2.0f}, 1e-6f, "viewport");
    // The point on the right edge (x = 1) and the top edge (z = -4) gives (1, 0), and its depth is
    // the 10 units down from the camera.
    ExpectNear(camera.WorldToViewportPoint({1.0f, 0.0f, -4.0f}), {1.0f, 0.0f, 10.0f}, 1e-4f,
               "viewport corner");
}

TEST_F(CameraFixture, PerspectiveFieldOfViewIsVertical) {
    Screen::SetSize({1600, 500});
    // The transform is left at its default, so the camera sits at the origin and looks along -z.
    Camera& camera = scene.CreateObject("Eye").AddComponent<Camera>();
    camera.fieldOfView = 90.0f;
    // 90 degrees: at depth d the view is 2d tall; the top edge of the screen is up by d.
    ExpectNear(camera.ScreenToWorldPoint({800.0f, 0.0f, 3.0f}), {0.0f, 3.0f, -3.0f}, 1e-4f, "top centre");
    // The half height at depth 3 is 3, and the aspect 1600 / 500 = 3.2 stretches it to a half
    // width of 9.6.
    ExpectNear(camera.ScreenToWorldPoint({1600.0f, 250.0f, 3.0f}), {3.0f * 3.2f, 0.0f, -3.0f}, 1e-3f,
               "right edge follows the aspect");
    glm::mat4 wide = camera.ProjectionMatrix({200.0f, 100.0f});
    // The first matrix entry is 1 / (tan(45°) * aspect), here 1 / (1 * 2) = 0.5. With the screen's
    // own aspect of 3.2 it would be about 0.31.
    EXPECT_NEAR(wide[0][0], 0.5f, 1e-5f) << "a given viewport size sets the aspect";
}

// Walks through the order of choice: a camera set explicitly wins while it is enabled, then the
// tagged cameras in the order they were enabled, and null if there are none.
TEST_F(CameraFixture, MainIsTheFirstEnabledTaggedCameraUnlessOneIsChosen) {
    Camera& untagged = MakeCamera(CameraProjection::Perspective, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera(CameraProjection::Orthographic, "First");
    first.isMain = true;
    Camera& second = MakeCamera(CameraProjection::Orthographic, "Second");
    second.isMain = true;
    EXPECT_EQ(Camera::Main(), &first);

    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second) << "an inactive camera is not main";
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabled cameras queue behind the ones already enabled";

    // An explicit choice needs no tag: this camera's isMain is still false.
    Camera::SetMain(&untagged);
    EXPECT_EQ(Camera::Main(), &untagged);
    untagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second) << "a disabled choice falls back to the tag";
    untagged.SetEnabled(true);
    // Disabling only suspended the choice, so it takes effect again without another call to
    // SetMain.
    EXPECT_EQ(Camera::Main(), &untagged);
    scene.Destroy(&untagged.gameObject());
    // Destroy only marks the object; the flush frees it. After that the remembered choice must not
    // be returned, as it would point at freed memory.
    scene.FlushDestroys();
    EXPECT_EQ(Camera::Main(), &second) << "a freed choice lapses";
}

// Lower depth draws first, so the world at -1 comes before the two at 10, even though it was
// created second. Equal depths keep the order in which the cameras were enabled.
TEST_F(CameraFixture, DrawOrderFollowsDepthThenEnableOrder) {
    Camera& ui = MakeCamera(CameraProjection::Orthographic, "UI");
    ui.depth = 10.0f;
    Camera& world = MakeCamera(CameraProjection::Perspective, "World");
    world.depth = -1.0f;
    Camera& overlay = MakeCamera(CameraProjection::Orthographic, "Overlay");
    overlay.depth = 10.0f;
    std::vector<Camera*> order;
    Camera::CamerasInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Camera*>{&world, &ui, &overlay}));
    EXPECT_EQ(Camera::AllCameras().size(), 3u);
}

TEST_F(CameraFixture, TemplatesSetEveryFieldAndRefuseImpossibleOnes) {
    platform::ComponentRegistry registry;
    platform::RegisterCameraComponents(registry);
    auto good = platform::Template::Parse(
        R"({"name": "Cam", "components": [{"type": "Camera", "projection": "Orthographic",
            "orthographicSize": 3.1, "near": 0.1, "far": 30, "clearColor": "#102030", "clearFlags": "Depth",
            "depth": 2, "main": true, "fieldOfView": 50}]})",
        "templates/Cam.json", registry);
    ASSERT_NE(good, nullptr);
    // Reads the component from the parsed prototype itself, so this checks the parser without
    // creating anything in a scene.
    const Camera* camera = good->Root().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.1f);
    EXPECT_EQ(camera->clearFlags, platform::CameraClear::Depth);
    EXPECT_TRUE(camera->isMain);
    // The green byte 0x20 is 32, stored as the fraction 32 / 255.
    EXPECT_NEAR(camera->clearColor.g, 32.0f / 255.0f, 1e-6f);

    struct BadCase {
        const char* fields;
        const char* message;
    };
    // The limits are exclusive: near = 0, far equal to near and a field of view of 180 are all
    // refused. Each message carries the path of the offending field, and a misspelt field is an
    // error instead of being ignored.
    const BadCase cases[] = {
        {R"("near": 0)", "templates/Cam.json: /components/0/near: must be > 0"},
        {R"("near": 5, "far": 5)", "templates/Cam.json: /components/0/far: must be greater than near"},
        {R"("fieldOfView": 180)", "/components/0/fieldOfView: must lie between 0 and 180 degrees"},
        {R"("orthographicSize": -1)", "/components/0/orthographicSize: must be > 0"},
        {R"("projection": "Fisheye")", "/components/0/projection: expected one of Perspective, Orthographic"},
        {R"("size": 3)", "/components/0/size: unknown field for Camera"},
    };
    for (const BadCase& bad : cases) {
        // A new capture for each case, so a message logged by an earlier row cannot satisfy a
        // later one.
        platform::LogCapture log;
        std::string text =
            std::string(R"({"name": "Cam", "components": [{"type": "Camera", )") + bad.fields + "}]}";
        EXPECT_EQ(platform::Template::Parse(text, "templates/Cam.json", registry), nullptr) << bad.fields;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, bad.message)) << bad.fields;
    }
}

// Parsing builds a tagged camera but does not enable it, so it stays out of the static list.
// Instantiating wakes a copy, which joins the list and, having the tag, becomes the main camera.
TEST_F(CameraFixture, CopiesFromTemplatesJoinTheCameraListWhenTheyWake) {
    platform::ComponentRegistry registry;
    platform::RegisterCameraComponents(registry);
    auto prototype =
        platform::Template::Parse(R"({"name": "Cam", "components": [{"type": "Camera", "main": true}]})",
                                  "templates/Cam.json", registry);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(Camera::Main(), nullptr) << "a template's prototype never counts";
    platform::GameObject* copy = scene.Instantiate(*prototype);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Camera::Main(), copy->GetComponent<Camera>());
}

}  // namespace
