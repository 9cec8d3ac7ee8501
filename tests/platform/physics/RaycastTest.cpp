// Raycasts: a click through a top-down orthographic camera, the nearest of overlapping colliders, what
// takes a collider out of the world, and boxes and spheres that are turned, scaled and offset.
#include "platform/physics/Physics.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"

using platform::BoxCollider;
using platform::Physics;
using platform::Ray;
using platform::RaycastHit;
using platform::SphereCollider;

namespace {

// Compares each component within 1e-4, and `what` names the failing check, since a failure is
// reported from these lines and not from the caller's.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Builders for named colliders and one standard ray. The physics queries take no scene: a collider
// takes part by being enabled on an active object, so creating one here is all the setup a raycast
// needs.
class Raycasts : public ::testing::Test {
protected:
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                     platform::Transform* parent = nullptr) {
        platform::GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        // Set after the component has joined the world; queries must pick up the new size without
        // being told.
        box.size = size;
        return box;
    }
    SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius,
                           platform::Transform* parent = nullptr) {
        platform::GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }
    // The name of what a ray along -z from (x, y, 10) hits first, or "" for nothing.
    std::string HitAlongZ(float x = 0.0f, float y = 0.0f) {
        // The ray starts at z = 10 and looks towards -z, so of two colliders in its path the one
        // whose front has the larger z wins.
        RaycastHit hit;
        if (!Physics::Raycast(Ray{{x, y, 10.0f}, {0.0f, 0.0f, -1.0f}}, &hit)) {
            // A miss returns before hit is read, because it names no object then.
            return "";
        }
        return hit.gameObject().Name();
    }

    platform::Scene scene;
};

TEST_F(Raycasts, AClickThroughTheCentreOfATopDownCameraHitsTheBoxUnderIt) {
    // Fixes the pixel grid the clicks below are written in: (270, 480) is the exact centre.
    platform::Screen::SetSize({540, 960});
    platform::GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
    // A pitch of -90 sends the camera's +z up to +y, and since the camera looks along its -z, it
    // faces straight down.
    eye.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    platform::Camera& camera = eye.AddComponent<platform::Camera>();
    camera.projection = platform::CameraProjection::Orthographic;
    camera.orthographicSize = 3.6f;
    camera.nearClip = 0.3f;
    Box("Plate", {0.0f, 0.0f, 0.0f});
    // Off the centre line, so the first click cannot touch it.
    Box("Other", {2.0f, 0.0f, 1.0f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromScreen(camera, {270.0f, 480.0f}, &hit));
    EXPECT_EQ(hit.gameObject().Name(), "Plate");
    ExpectNear(hit.point, {0.0f, 0.5f, 0.0f}, "enters through the top face");
    ExpectNear(hit.normal, {0.0f, 1.0f, 0.0f}, "top face normal");
    // The ray starts at y = 10 - 0.3 = 9.7 and the top face is at 0.5, so the distance is 9.2.
    // That is also why a limit of 9 finds nothing in the last check.
    EXPECT_NEAR(hit.distance, 10.0f - 0.3f - 0.5f, 1e-4f) << "measured from the near plane";

    // Projects the centre of Other's top face to find the pixel to click, so this checks that the
    // camera's two directions, world to screen and screen to ray, agree.
    glm::vec3 other = camera.WorldToScreenPoint({2.0f, 0.5f, 1.0f});
    ASSERT_TRUE(Physics::RaycastFromScreen(camera, {other.x, other.y}, &hit));
    EXPECT_EQ(hit.gameObject().Name(), "Other");
    EXPECT_FALSE(Physics::RaycastFromScreen(camera, {20.0f, 20.0f}, &hit)) << "empty corner";
    EXPECT_FALSE(Physics::RaycastFromScreen(camera, {270.0f, 480.0f}, &hit, 9.0f)) << "beyond maxDistance";
}

TEST_F(Raycasts, TheNearestOfOverlappingCollidersWinsWhateverTheOrderTheyJoined) {
    // Along -z from z = 10 the entries are: sphere at 8.5, big box at 9, long box at 9.5.
    std::array<int, 3> order{0, 1, 2};
    do {
        // Every ordering gets its own scene, so the colliders join afresh in the order being
        // tried.
        platform::Scene local;
        const std::array<std::function<void()>, 3> makers = {
            [&] { local.CreateObject("Sphere").AddComponent<SphereCollider>().radius = 1.0f; },
            [&] { local.CreateObject("BigBox").AddComponent<BoxCollider>().size = glm::vec3(2.0f); },
            [&] {
                local.CreateObject("LongBox").AddComponent<BoxCollider>().size = {1.0f, 1.0f, 3.0f};
            },
        };
        // Adding the component is what joins the world, so calling the makers in this order sets
        // the order of the colliders.
        for (int which : order) {
            makers[static_cast<size_t>(which)]();
        }
        // Moved after all have joined. The sphere's front is at 0.5 + 1 = 1.5, the big box's at 1
        // and the long box's at -1 + 1.5 = 0.5, which gives the distances listed above.
        local.Find("Sphere")->transform().SetPosition({0.0f, 0.0f, 0.5f});
        local.Find("LongBox")->transform().SetPosition({0.0f, 0.0f, -1.0f});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}}, &hit));
        EXPECT_EQ(hit.gameObject().Name(), "Sphere") << order[0] << order[1] << order[2];
        // Checked as well as the name, so the hit must carry the winner's distance and not that of
        // another candidate.
        EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Raycasts, EqualDistancesGoToTheColliderEnabledFirst) {
    // Both boxes have the same place and size, so distance cannot decide between them and the
    // order of joining does.
    BoxCollider& first = Box("First", {0.0f, 0.0f, 0.0f});
    Box("Second", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(HitAlongZ(), "First");
    // Disabling gives up the place in the order; enabling again joins at the end rather than where
    // it was.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(HitAlongZ(), "Second") << "re-enabled, First now comes after Second";
}

// A way to take a collider out of the world and, where there is one, the way back. Both functions
// get the scene as well, for rows that act through Find or Destroy.
struct Removal {
    const char* name;
    std::function<void(platform::Scene&, SphereCollider&)> remove;
    std::function<void(platform::Scene&, SphereCollider&)> restore;  // empty: cannot come back
};

// Raycasts already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ColliderRemoval : public Raycasts, public ::testing::WithParamInterface<Removal> {};

TEST_P(ColliderRemoval, TakesTheFrontColliderOutOfTheWorldAtOnce) {
    // Exists for the row that deactivates an ancestor, which looks it up by this name.
    platform::GameObject& holder = scene.CreateObject("Holder");
    SphereCollider& front = Sphere("Front", {0.0f, 0.0f, 2.0f}, 0.5f, &holder.transform());
    Box("Back", {0.0f, 0.0f, 0.0f});
    // Shows that Front is the one being hit before the removal; otherwise a hit on Back afterwards
    // would prove nothing.
    ASSERT_EQ(HitAlongZ(), "Front");
    ASSERT_EQ(Physics::Colliders().size(), 2u);

    // Nothing is flushed or stepped afterwards, so each way of removal has to take effect for the
    // very next query, destruction included.
    GetParam().remove(scene, front);
    EXPECT_EQ(HitAlongZ(), "Back");
    EXPECT_EQ(Physics::Colliders().size(), 1u);
    // Rows that destroy leave restore empty, so front is not used again after it has been
    // destroyed.
    if (GetParam().restore) {
        GetParam().restore(scene, front);
        // Front wins by being nearer, 7.5 against 9.5, so having rejoined behind Back makes no
        // difference.
        EXPECT_EQ(HitAlongZ(), "Front");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderRemoval,
    ::testing::Values(
        Removal{"DisabledCollider", [](platform::Scene&, SphereCollider& c) { c.SetEnabled(false); },
                [](platform::Scene&, SphereCollider& c) { c.SetEnabled(true); }},
        Removal{"InactiveObject",
                [](platform::Scene&, SphereCollider& c) { c.gameObject().SetActive(false); },
                [](platform::Scene&, SphereCollider& c) { c.gameObject().SetActive(true); }},
        Removal{"InactiveParent",
                [](platform::Scene& s, SphereCollider&) { s.Find("Holder")->SetActive(false); },
                [](platform::Scene& s, SphereCollider&) { s.Find("Holder")->SetActive(true); }},
        Removal{
            "DestroyedObject", [](platform::Scene& s, SphereCollider& c) { s.Destroy(&c.gameObject()); }, {}},
        Removal{"DestroyedComponent", [](platform::Scene& s, SphereCollider& c) { s.Destroy(&c); }, {}}),
    [](const ::testing::TestParamInfo<Removal>& param) { return std::string(param.param.name); });

TEST_F(Raycasts, TriggersAreHitUnlessTheQueryIgnoresThem) {
    // Reaches z = 2.5, in front of the solid box at 0.5, so it is the hit unless it is filtered
    // out.
    Sphere("Trigger", {0.0f, 0.0f, 2.0f}, 0.5f).isTrigger = true;
    Box("Solid", {0.0f, 0.0f, 0.0f});
    RaycastHit hit;
    Ray ray{{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}};
    ASSERT_TRUE(Physics::Raycast(ray, platform::kInfiniteDistance, &hit));
    EXPECT_EQ(hit.gameObject().Name(), "Trigger");
    // Ignoring triggers means looking past them: the ray goes on to the solid box instead of
    // reporting a miss.
    ASSERT_TRUE(Physics::Raycast(ray, platform::kInfiniteDistance, &hit, platform::TriggerQuery::Ignore));
    EXPECT_EQ(hit.gameObject().Name(), "Solid");
}

TEST_F(Raycasts, ARayStartingInsideAColliderPassesThroughIt) {
    // The box spans z 8 to 12 and the sphere 7 to 13, so the ray from z = 10 starts inside both.
    // Neither may report the surface where the ray leaves it.
    Box("Around", {0.0f, 0.0f, 10.0f}, glm::vec3(4.0f));
    Sphere("AroundToo", {0.0f, 0.0f, 10.0f}, 3.0f);
    Box("Ahead", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(HitAlongZ(), "Ahead");
    // The ray starts below all three colliders and points away from them, so none behind the
    // origin may count. A null hit asks for yes or no alone.
    EXPECT_FALSE(Physics::Raycast(Ray{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f}}, nullptr)) << "pointing away";
}

// One shape, its placement, the ray aimed at it and the expected hit. In rows that miss, distance
// and normal are not read.
struct ShapeCase {
    const char* name;
    bool sphere;
    glm::vec3 euler;  // object rotation, degrees
    glm::vec3 scale;  // object scale (the parent's when parentScale is set)
    bool parentScale;
    glm::vec3 center;  // collider centre, local
    glm::vec3 size;    // box size, or (radius, -, -)
    glm::vec2 rayXY;   // the ray runs along -z from (x, y, 5)
    bool hits;
    float distance;
    glm::vec3 normal;
};

class TransformedShapes : public Raycasts, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TransformedShapes, FollowTheWorldTransform) {
    const ShapeCase& c = GetParam();
    // The parent is there in every row but stays at the origin, unscaled unless the row asks for
    // it, so it changes nothing elsewhere.
    platform::GameObject& parent = scene.CreateObject("Parent");
    platform::GameObject& object = scene.CreateObject("Shape", &parent.transform());
    (c.parentScale ? parent : object).transform().SetLocalScale(c.scale);
    // The turn always sits on the child. With the scale on the parent, the shape is turned first
    // and scaled afterwards along the parent's axes.
    object.transform().SetLocalEulerAngles(c.euler);
    if (c.sphere) {
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.center = c.center;
        // A sphere row keeps its radius in size.x; the other two numbers are unused.
        sphere.radius = c.size.x;
    } else {
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.center = c.center;
        box.size = c.size;
    }
    RaycastHit hit;
    bool hits = Physics::Raycast(Ray{{c.rayXY.x, c.rayXY.y, 5.0f}, {0.0f, 0.0f, -1.0f}}, &hit);
    // ASSERT ends the test on a wrong answer, so a hit that was never filled in is not compared.
    ASSERT_EQ(hits, c.hits);
    if (hits) {
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Rows may give a normal of any length, such as {1, 0, 1}. Those that miss hold a zero
        // vector, which could not be normalised, but they never get here.
        ExpectNear(hit.normal, glm::normalize(c.normal), "normal");
        // The ray moves along z alone, so x and y must come back unchanged and z is 5 minus the
        // distance.
        ExpectNear(hit.point, {c.rayXY.x, c.rayXY.y, 5.0f - c.distance}, "point");
    }
}

// How far a unit box turned 45 degrees reaches along x.
constexpr float kDiamond = 0.70710678f;  // half diagonal of a unit square

// Distances count from z = 5. The box turned 45 degrees has its surface at z = 0.7071 - 0.6 =
// 0.1071 where x = 0.6. Under the parent scaled by 2, the 1 by 0.5 box turned about z reaches 1 in
// y and 0.5 in x, so y = 0.9 hits and x = 0.7 misses. The offset box has its centre at z = 2 and
// its front at 3, giving 2. A sphere stays round at the largest scale, 0.5 * 3 = 1.5, giving 3.5.
// Off centre, radius 1 at x = 0.6 gives z = 0.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformedShapes,
    ::testing::Values(
        ShapeCase{"StretchedBoxReachesFurther",
                  false,
                  {},
                  {4, 1, 1},
                  false,
                  {},
                  {1, 1, 1},
                  {1.8f, 0},
                  true,
                  4.5f,
                  {0, 0, 1}},
        ShapeCase{
            "UnstretchedBoxMisses", false, {}, {1, 1, 1}, false, {}, {1, 1, 1}, {0.6f, 0}, false, 0, {}},
        ShapeCase{"TurnedBoxShowsItsCorner",
                  false,
                  {0, 45, 0},
                  {1, 1, 1},
                  false,
                  {},
                  {1, 1, 1},
                  {0.6f, 0},
                  true,
                  5.0f - (kDiamond - 0.6f),
                  {1, 0, 1}},
        ShapeCase{"TurnedBoxMissesPastItsCorner",
                  false,
                  {0, 45, 0},
                  {1, 1, 1},
                  false,
                  {},
                  {1, 1, 1},
                  {0.75f, 0},
                  false,
                  0,
                  {}},
        ShapeCase{"TurnedUnderAScaledParent",
                  false,
                  {0, 0, 90},
                  {2, 2, 2},
                  true,
                  {},
                  {1, 0.5f, 1},
                  {0, 0.9f},
                  true,
                  4.0f,
                  {0, 0, 1}},
        ShapeCase{"TurnedUnderAScaledParentIsNarrow",
                  false,
                  {0, 0, 90},
                  {2, 2, 2},
                  true,
                  {},
                  {1, 0.5f, 1},
                  {0.7f, 0},
                  false,
                  0,
                  {}},
        ShapeCase{"OffsetCentreIsScaledToo",
                  false,
                  {},
                  {2, 2, 2},
                  false,
                  {0, 0, 1},
                  {1, 1, 1},
                  {0, 0},
                  true,
                  2.0f,
                  {0, 0, 1}},
        ShapeCase{"SphereTakesTheLargestScale",
                  true,
                  {},
                  {1, 3, 1},
                  false,
                  {},
                  {0.5f, 0, 0},
                  {0, 0},
                  true,
                  3.5f,
                  {0, 0, 1}},
        ShapeCase{"SphereCentreFollowsTheScale",
                  true,
                  {},
                  {1, 3, 1},
                  false,
                  {0, 1, 0},
                  {0.5f, 0, 0},
                  {0, 3},
                  true,
                  3.5f,
                  {0, 0, 1}},
        ShapeCase{"SphereGrazedOffCentre",
                  true,
                  {},
                  {1, 1, 1},
                  false,
                  {},
                  {1, 0, 0},
                  {0.6f, 0},
                  true,
                  4.2f,
                  {0.6f, 0, 0.8f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST_F(Raycasts, CollidersFromTemplatesKeepTheirShapeTriggerAndEnabledSwitch) {
    platform::ComponentRegistry registry;
    // Has to come before Parse, which resolves the "type" names in the text through this registry.
    platform::RegisterPhysicsComponents(registry);
    auto plate = platform::Template::Parse(
        R"({"name": "Plate", "components": [
              {"type": "BoxCollider", "center": [0, 0.1, 0], "size": [1.4, 0.2, 1.4]},
              {"type": "SphereCollider", "radius": 0.3, "isTrigger": true, "enabled": false}]})",
        "templates/Plate.json", registry);
    // Parse answers null when it rejects the text, and the template is dereferenced just below.
    ASSERT_NE(plate, nullptr);
    platform::GameObject* copy = scene.Instantiate(*plate);
    ASSERT_NE(copy, nullptr);
    // The copy has two collider components but the world lists one: "enabled": false is applied
    // before the sphere could join.
    ASSERT_EQ(Physics::Colliders().size(), 1u) << "the disabled sphere stays out";
    auto* box = copy->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size, glm::vec3(1.4f, 0.2f, 1.4f));
    // With its centre at 0.1 and a height of 0.2 the box spans y 0 to 0.2. Were the centre ignored
    // it would span -0.1 to 0.1, and this check and the next would both come out the other way.
    EXPECT_EQ(HitAlongZ(0.0f, 0.15f), "Plate");
    EXPECT_EQ(HitAlongZ(0.0f, -0.05f), "") << "the centre lifts the box";
    auto* sphere = copy->GetComponent<SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger);
    // The switch loaded from the template is the ordinary one, so enabling the sphere joins it to
    // the world at once.
    sphere->SetEnabled(true);
    EXPECT_EQ(Physics::Colliders().size(), 2u);

    // Component texts that must be refused, with a part of the message expected for each: the path
    // to the field and the reason.
    const struct {
        const char* component;
        const char* error;
    } bad[] = {
        {R"({"type": "BoxCollider", "size": [1, -1, 1]})",
         "templates/Plate.json: /components/0/size: sizes must be >= 0"},
        {R"({"type": "SphereCollider", "radius": -0.5})",
         "templates/Plate.json: /components/0/radius: must be >= 0"},
        {R"({"type": "SphereCollider", "size": 1})", "/components/0/size: unknown field for SphereCollider"},
        {R"({"type": "BoxCollider", "isTrigger": 1})", "/components/0/isTrigger: expected true or false"},
    };
    for (const auto& c : bad) {
        // A new capture for each row, so an error logged by an earlier row cannot satisfy this
        // one.
        platform::LogCapture log;
        // The bad component is the only one in the list, which is why the expected paths all say
        // /components/0.
        std::string text = std::string(R"({"name": "Plate", "components": [)") + c.component + "]}";
        // One bad field rejects the whole template; no half-filled one is returned.
        EXPECT_EQ(platform::Template::Parse(text, "templates/Plate.json", registry), nullptr) << c.component;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.error)) << c.error;
    }
}

}  // namespace
