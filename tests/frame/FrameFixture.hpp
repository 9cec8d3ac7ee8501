// Test fixture of the frame tests: a headless engine with quarter-second frames, stepped frame by frame.
#pragma once

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

// Quarter-second frames keep the arithmetic of waits obvious: a wait of 1 s started between frames
// resumes in the fourth frame after (each later frame counts its 0.25 s).
class FrameFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.25f;

    void SetUp() override { platform::KillAllTweens(); }
    void TearDown() override {
        platform::KillAllTweens();
        platform::Time::SetTimeScale(1.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
        }
    }

    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, kFrameSeconds}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();
};
