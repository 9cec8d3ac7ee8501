// The clean slate the tween tests share: no tweens and fresh time before and after each test, and a
// frame that advances time and steps the tweens.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        platform::KillAllTweens();
    }
    void TearDown() override {
        platform::KillAllTweens();
        platform::Time::Reset();
    }
    void StepTweens(float dt) {
        platform::Time::BeginFrame(dt);
        platform::StepAllTweens();
    }
};
