// Scale pulses: the three-point timing, a pulse restarted on the same transform, pulses side by side.
#include "scene/ZoomMgr.hpp"

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives ZoomMgr on a real headless engine with a fixed step of 1/60 s, so the scale expected
// after a given number of frames can be worked out by hand. A test creates its transforms, runs a
// frame, calls Zoom, and then reads the scale after further frames. Zoom takes its first step
// inside the call, so a pulse is always one step ahead of the frames counted after it.
class ZoomMgrTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        // ZoomMgr and the tweens outlive a test's engine, so tweens left by an earlier test are
        // dropped before the first frame can step them.
        platform::KillAllTweens();
        engine.Frame();
    }

    // The x scale after each of `count` frames.
    std::vector<float> Run(platform::Transform& tr, int count) {
        std::vector<float> scales;
        for (int i = 0; i < count; ++i) {
            // A frame moves the whole engine on, so pulses on other transforms advance too; tr
            // only picks the scale that is recorded.
            engine.Frame();
            scales.push_back(tr.LocalScale().x);
        }
        return scales;
    }

    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, kFrameSeconds}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();
};

TEST_F(ZoomMgrTest, APulseStartsInTheFrameOfTheCallPeaksHalfwayAndEndsExactlyAtItsEndScale) {
    platform::Transform& fruit = scene.CreateObject("Fruit").transform();
    engine.Frame();

    ZoomMgr::Instance().Zoom(fruit, 0.15f, 1.1f, 1.2f, 1.0f);
    // The first step already ran, with this frame's time: one sixtieth of the way over 0.075 s.
    const float firstStep = 1.1f + 0.1f * (kFrameSeconds / 0.075f);
    EXPECT_NEAR(fruit.LocalScale().x, firstStep, 1e-4f);
    EXPECT_GT(fruit.LocalScale().x, 1.1f);

    std::vector<float> scales = Run(fruit, 12);
    // 0.075 s are 4.5 frames: the fifth step (the fourth frame after the call) reaches the middle scale.
    EXPECT_FLOAT_EQ(scales[3], 1.2f);
    for (size_t i = 0; i + 1 < 3; ++i) {
        EXPECT_LT(scales[i], scales[i + 1]) << "rising to the middle, frame " << i;
    }
    // The fall starts at scales[4]; equal neighbours are allowed because the scale rests at 1.0
    // once the pulse is over.
    for (size_t i = 4; i + 1 < scales.size(); ++i) {
        EXPECT_GE(scales[i], scales[i + 1]) << "falling to the end, frame " << i;
    }
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_EQ(fruit.LocalScale(), glm::vec3(1.0f));
}

TEST_F(ZoomMgrTest, ASecondPulseOnTheSameTransformRestartsFromItsOwnStartAndEndsAtItsOwnEnd) {
    platform::Transform& badge = scene.CreateObject("Badge").transform();
    engine.Frame();
    ZoomMgr::Instance().Zoom(badge, 0.2f, 1.0f, 1.1f, 1.0f);
    Run(badge, 5);
    ASSERT_GT(badge.LocalScale().x, 1.05f);

    // Half of 0.2 s is six frames, so the first pulse is at its peak here. The new range lies
    // wholly below the old 1.0 to 1.1, so a single write by the old pulse would break the 0.8
    // limit below.
    ZoomMgr::Instance().Zoom(badge, 0.2f, 0.5f, 0.8f, 0.7f);
    EXPECT_NEAR(badge.LocalScale().x, 0.5f + 0.3f * (kFrameSeconds / 0.1f), 1e-4f);
    std::vector<float> scales = Run(badge, 20);
    EXPECT_FLOAT_EQ(scales.back(), 0.7f);
    for (float scale : scales) {
        EXPECT_LE(scale, 0.8f + 1e-5f) << "the first pulse no longer drives the scale";
    }
}

TEST_F(ZoomMgrTest, PulsesOnDifferentTransformsRunIndependently) {
    platform::Transform& a = scene.CreateObject("A").transform();
    platform::Transform& b = scene.CreateObject("B").transform();
    engine.Frame();
    ZoomMgr::Instance().Zoom(a, 0.4f, 1.0f, 2.0f, 1.0f);
    Run(a, 6);
    ZoomMgr::Instance().Zoom(b, 0.2f, glm::vec3(1.0f), glm::vec3(1.0f, 3.0f, 1.0f),
                             glm::vec3(1.0f, 2.0f, 1.0f));
    // Seven of the twelve rising steps are done, about 1.58; the next frame brings about 1.67.
    const float aBefore = a.LocalScale().x;
    Run(a, 1);
    EXPECT_GT(a.LocalScale().x, aBefore) << "a keeps rising while b pulses";

    Run(a, 30);
    EXPECT_EQ(a.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(b.LocalScale(), glm::vec3(1.0f, 2.0f, 1.0f));
    // The entries are still there after both pulses have ended, one for each transform.
    EXPECT_EQ(ZoomMgr::Instance().ZoomCoroutines.count(&a), 1u);
    EXPECT_EQ(ZoomMgr::Instance().ZoomCoroutines.count(&b), 1u);
}

}  // namespace
