// Test helpers for the UI toolkit: a headless engine (which steps the UI events in its frame, right after
// input), a root canvas, and pointer gestures fed through Input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRoot.hpp"
#include "support/TestSupport.hpp"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(glm::ivec2 screen = {1080, 1920}) : backend({screen, 1.0f / 60.0f}), engine(backend) {
        platform::EventSystem::Reset();
        testsupport::RegisterEngineTypes();
    }
    ~UiFixture() override {
        platform::KillAllTweens();
        platform::EventSystem::Reset();
    }

    // The root canvas with the four panels (1080x1920 reference).
    platform::GameObject& Root() {
        if (m_root == nullptr) {
            m_root = &platform::CreateUiRoot(scene);
        }
        return *m_root;
    }
    platform::Transform& Panel(const std::string& name = "NormalPanel") {
        return *Root().transform().Find(name);
    }

    // A child object with a rectangle of that size at that anchored position (centre anchors and pivot).
    static platform::GameObject& Box(platform::Transform& parent, const std::string& name, glm::vec2 size,
                                     glm::vec2 position = {0.0f, 0.0f}) {
        platform::GameObject& object = parent.gameObject().CreateChild(name);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    void Frames(int count) { engine.Run(count); }
    void Down(glm::vec2 at) {
        platform::Input::FeedPointerDown(at);
        engine.Frame();
    }
    void Move(glm::vec2 at) {
        platform::Input::FeedPointerMove(at);
        engine.Frame();
    }
    void Up(glm::vec2 at) {
        platform::Input::FeedPointerUp(at);
        engine.Frame();
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    // Press at from, move in steps frames to to, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(to);
    }

    platform::HeadlessBackend backend;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();

private:
    platform::GameObject* m_root = nullptr;
};

}  // namespace uitest
