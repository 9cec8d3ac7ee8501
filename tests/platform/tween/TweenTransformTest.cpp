// Transform tweens: world against local moves under a moved parent, scale, rotation, and the object's
// death ending its tweens.
#include "platform/tween/TransformTweens.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include "TweenFixture.hpp"

using platform::Ease;
using platform::Time;
using platform::Transform;
using platform::Tween;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TweenTransformTest : public TweenFixture {
protected:
    // The parent stands at x = 10 with scale 2, so local and world values differ and mixing them
    // up fails a test. The child starts at the parent's origin, world (10, 0, 0).
    void SetUp() override {
        TweenFixture::SetUp();
        parent.SetPosition({10.0f, 0.0f, 0.0f});
        parent.SetLocalScale(glm::vec3(2.0f));
        child.SetParent(&parent, false);
    }
    // Destroyed objects are freed after the tweens have stepped, so a tween still sees its object
    // in the frame of its destruction.
    void Frame(float dt) {
        StepTweens(dt);
        scene.FlushDestroys();
    }

    // Must stay above the references: members are initialised in order of declaration, and both
    // objects are created in this scene.
    platform::Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    Transform& child = scene.CreateObject("child").transform();
};

TEST_F(TweenTransformTest, WorldAndLocalMovesEndWhereAsked) {
    // Goes from world (10, 0, 0) to (0, 4, 0), so halfway is (5, 2, 0).
    platform::TweenMove(child, {0.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    ExpectNear(child.Position(), {5.0f, 2.0f, 0.0f});
    Frame(0.5f);
    ExpectNear(child.Position(), {0.0f, 4.0f, 0.0f});

    // No ease is set because only the end is checked. Local x = 1 becomes 10 + 1 * 2 = 12 in the
    // world.
    platform::TweenLocalMove(child, {1.0f, 0.0f, 0.0f}, 1.0f);
    Frame(1.0f);
    ExpectNear(child.LocalPosition(), {1.0f, 0.0f, 0.0f});
    ExpectNear(child.Position(), {12.0f, 0.0f, 0.0f});  // through the parent's scale of 2
}

TEST_F(TweenTransformTest, ScaleAndRotation) {
    // The single number is the target for all three axes: 1 -> 0 over 0.4 s gives 0.5 after 0.2 s.
    platform::TweenScale(child, 0.0f, 0.4f).SetEase(Ease::Linear);
    const glm::quat half = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    platform::TweenLocalRotate(child, half, 1.0f).SetEase(Ease::Linear);
    Frame(0.2f);
    ExpectNear(child.LocalScale(), glm::vec3(0.5f));
    Frame(0.8f);
    ExpectNear(child.LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(glm::dot(child.LocalRotation(), half)), 1.0f, 1e-5f);

    platform::TweenRotate(parent, Transform::EulerToQuat({0.0f, 90.0f, 0.0f}), 1.0f);
    Frame(1.0f);
    EXPECT_NEAR(parent.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTransformTest, PathMovesTheObjectThroughItsWaypoints) {
    child.SetPosition({0.0f, 0.0f, 0.0f});
    // The path begins at the object's current position, here the world origin, and the waypoints
    // are world positions.
    platform::TweenPath(child, {{1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    ExpectNear(child.Position(), {1.0f, 1.0f, 0.0f});  // symmetric path: half the length is the middle point
    Frame(0.5f);
    ExpectNear(child.Position(), {2.0f, 0.0f, 0.0f});
}

TEST_F(TweenTransformTest, TweenEndsWhenItsObjectIsFreed) {
    Tween tween = platform::TweenMove(child, {0.0f, 0.0f, 0.0f}, 1.0f);
    bool killed = false;
    tween.OnKill([&] { killed = true; });
    Frame(0.25f);
    // Only queues the destruction: the next frame steps the tween and then frees the object, and
    // the frame after that finds it gone. `child` must not be used from then on, so the checks use
    // the handle and the flag.
    scene.Destroy(&child.gameObject());
    Frame(0.25f);  // freed at the end of this frame
    EXPECT_TRUE(tween.IsActive());
    Frame(0.25f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
