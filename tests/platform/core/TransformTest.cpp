// Transform: local/world composition, reparenting with and without keeping the world placement,
// sibling order and the Euler convention.
#include "platform/core/Transform.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

using platform::GameObject;
using platform::Scene;
using platform::Transform;

namespace {

// Serves both as a per-component distance in Near and as the slack on a quaternion dot product in
// SameTurn.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
    if (glm::all(glm::epsilonEqual(actual, expected, kEps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Same rotation (q and -q are the same turn).
::testing::AssertionResult SameTurn(glm::quat a, glm::quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and abs
    // folds q and -q together. With kEps = 1e-4 this lets rotations differ by about 1.6 degrees,
    // so it is a looser check than Near.
    if (std::abs(glm::dot(a, b)) > 1.0f - kEps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ";
}

class TransformTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the scene must come first because the references
    // below are bound to objects it creates, and the child needs the parent's transform.
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    Transform& p = parent.transform();
    Transform& c = child.transform();
};

TEST_F(TransformTest, WorldComposesParentScaleRotationAndPosition) {
    p.SetLocalPosition({10.0f, 0.0f, 0.0f});
    p.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    p.SetLocalScale(glm::vec3(2.0f));
    c.SetLocalPosition({0.0f, 0.0f, 1.0f});
    // +z turned 90 degrees about y is +x; scaled by 2.
    EXPECT_TRUE(Near(c.Position(), {12.0f, 0.0f, 0.0f}));
    // The child's own scale is untouched, so the 2 comes from the parent alone. Forward below is
    // still of length 1, because a direction leaves scale out.
    EXPECT_TRUE(Near(c.LossyScale(), glm::vec3(2.0f)));
    EXPECT_TRUE(Near(c.Forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(c.InverseTransformPoint(c.TransformPoint({1.0f, 2.0f, 3.0f})), {1.0f, 2.0f, 3.0f}));

    // Moving the parent moves the cached world of the child.
    p.SetLocalPosition({0.0f, 5.0f, 0.0f});
    // The child's offset stays (2, 0, 0), its local +z turned and doubled, and is added to the
    // parent's new position. The reads above came first, so a stale cached world would still
    // answer 12 here.
    EXPECT_TRUE(Near(c.Position(), {2.0f, 5.0f, 0.0f}));
}

TEST_F(TransformTest, SettingWorldValuesSolvesForLocalOnes) {
    p.SetLocalPosition({1.0f, 2.0f, 3.0f});
    p.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Relative to the parent this is (0, 1, 0) in world axes; undoing the parent's turn makes it
    // local (1, 0, 0).
    c.SetPosition({1.0f, 3.0f, 3.0f});
    EXPECT_TRUE(Near(c.Position(), {1.0f, 3.0f, 3.0f}));
    // The parent's local +x points along world +y after its 90 degree turn about z.
    EXPECT_TRUE(Near(c.LocalPosition(), {1.0f, 0.0f, 0.0f}));
    glm::quat wanted = Transform::EulerToQuat({30.0f, 0.0f, 0.0f});
    // The rotation is given in world space, so the parent's 90 degrees about z must be taken out
    // of the stored local one for Rotation() to give back the same turn.
    c.SetRotation(wanted);
    EXPECT_TRUE(SameTurn(c.Rotation(), wanted));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    GameObject& other = scene.CreateObject("other");
    Transform& o = other.transform();
    o.SetLocalPosition({0.0f, 10.0f, 0.0f});
    o.SetLocalScale(glm::vec3(4.0f));
    p.SetLocalPosition({5.0f, 0.0f, 0.0f});
    c.SetLocalPosition({1.0f, 0.0f, 0.0f});

    // With true the world placement is kept and the local values are solved again: x stays at 5 +
    // 1 = 6, and under a parent scaled by 4 the local scale must become 1 / 4 to leave the world
    // scale at 1.
    c.SetParent(&o, true);
    EXPECT_EQ(c.Parent(), &o);
    EXPECT_TRUE(Near(c.Position(), {6.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(c.LossyScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(c.LocalScale(), glm::vec3(0.25f)));

    // With false the local values are carried over as they are, so the child keeps its 0.25 scale
    // under an unscaled parent and its world position changes.
    c.SetParent(&p, false);
    EXPECT_TRUE(Near(c.LocalScale(), glm::vec3(0.25f)));
    EXPECT_TRUE(Near(c.Position(), p.TransformPoint(c.LocalPosition())));

    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(p.ChildCount(), 0);
    // The roots are parent, other and the child that was just detached.
    EXPECT_EQ(scene.RootCount(), 3);
}

TEST_F(TransformTest, SiblingIndexReordersChildrenAndRoots) {
    GameObject& second = scene.CreateObject("second", &p);
    GameObject& third = scene.CreateObject("third", &p);
    // Reads the children afresh on every call, so the expected strings show the order at that
    // moment, with a space after each name.
    auto names = [&] {
        std::string text;
        for (int i = 0; i < p.ChildCount(); ++i) {
            text += p.GetChild(i)->gameObject().Name() + " ";
        }
        return text;
    };
    EXPECT_EQ(names(), "child second third ");
    third.transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "third child second ");
    // The index is the place held after the move: third goes from 0 to 1, and child slides up to
    // fill the gap.
    third.transform().SetSiblingIndex(1);
    EXPECT_EQ(names(), "child third second ");
    c.SetAsLastSibling();
    EXPECT_EQ(names(), "third second child ");
    // A negative index is clamped to the front.
    c.SetSiblingIndex(-5);
    EXPECT_EQ(names(), "child third second ");
    EXPECT_EQ(second.transform().GetSiblingIndex(), 2);

    GameObject& root2 = scene.CreateObject("root2");
    root2.transform().SetAsFirstSibling();
    EXPECT_EQ(&scene.GetRoot(0), &root2);
    // Roots are ordered among themselves just as children are, so putting root2 first pushes the
    // parent from 0 to 1.
    EXPECT_EQ(p.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    c.SetParent(&hidden.transform());
    // The child's own active flag was never changed; it is inactive through its ancestor, which is
    // why moving it back under p is enough to revive it.
    EXPECT_FALSE(child.ActiveInHierarchy());
    c.SetParent(&p);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_TRUE(c.IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(c));
    EXPECT_EQ(&c.Root(), &p);
}

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 turnsPlusZInto;  // where the rotation sends (0, 0, 1)
};

class TransformEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(TransformEuler, RoundTripsAndFollowsTheAxisOrder) {
    const EulerCase& entry = GetParam();
    glm::quat q = Transform::EulerToQuat(entry.degrees);
    // Roll turns about z and is applied first, so it leaves +z alone. Pitch and then yaw decide
    // the result: for {-30, 200, 10}, pitch gives (0, 0.5, 0.866) and yaw then gives (-0.296, 0.5,
    // -0.814).
    EXPECT_TRUE(Near(q * glm::vec3(0.0f, 0.0f, 1.0f), entry.turnsPlusZInto));
    glm::vec3 back = Transform::QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // Rotations are compared, not angles: negative input comes back in [0, 360), and at a pitch of
    // 90 many yaw and roll pairs describe one turn.
    EXPECT_TRUE(SameTurn(Transform::EulerToQuat(back), q));
}

INSTANTIATE_TEST_SUITE_P(Angles, TransformEuler,
                         ::testing::Values(EulerCase{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                                           EulerCase{{0.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                                           EulerCase{{90.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
                                           EulerCase{{0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 1.0f}},
                                           // pitch then yaw: down-tilted, then turned to +x
                                           EulerCase{{45.0f, 90.0f, 0.0f}, {0.70711f, -0.70711f, 0.0f}},
                                           EulerCase{{-30.0f, 200.0f, 10.0f}, {-0.29620f, 0.5f, -0.81380f}},
                                           // looking straight down: yaw and roll share an axis
                                           EulerCase{{90.0f, 30.0f, 20.0f}, {0.0f, -1.0f, 0.0f}},
                                           EulerCase{{270.0f, 0.0f, 45.0f}, {0.0f, 1.0f, 0.0f}}));

}  // namespace
