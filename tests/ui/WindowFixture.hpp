// Test fixture of the window framework: the game's headless base (HeadlessGame) with the game's UI root
// built from its real template, and an asset root holding the real assets plus the test's own window
// templates.
#pragma once

#include "frame/LocalAssetMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/HeadlessGame.hpp"
#include "support/TestSupport.hpp"
#include "ui/UIRootTwoD.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace windowtest {

// The real assets copied once per test program, so tests can add window templates beside them.
inline const std::filesystem::path& AssetCopy() {
    static testsupport::TempDir dir;
    static const bool copied = [] {
        std::filesystem::copy(testsupport::AssetRoot(), dir.Path(), std::filesystem::copy_options::recursive);
        return true;
    }();
    (void)copied;
    return dir.Path();
}

// Writes "ui/Win_<name>.json" into the asset copy: a full-screen window whose content is a 400x400 card
// "Root/imgBG" in the middle. info holds the WindowInfo fields; component the window's type ("" for
// none).
inline void WriteWindowTemplate(std::string_view name, std::string_view info, std::string_view component) {
    std::string components =
        std::string(R"({"type": "WindowInfo")") + (info.empty() ? "" : ", ") + std::string(info) + "}";
    if (!component.empty()) {
        components += R"(, {"type": ")" + std::string(component) + R"("})";
    }
    std::ofstream out(AssetCopy() / "ui" / ("Win_" + std::string(name) + ".json"));
    out << R"({"name": ")" << name << R"(", "rect": {"stretch": true}, "components": [)" << components
        << R"(], "children": [{"name": "Root", "rect": {"stretch": true}, "children": [
             {"name": "imgBG", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}]}]}]})";
}

class WindowFixture : public testsupport::HeadlessGame {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The middle of the 1080x1920 screen, and a point well away from any centred card.
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};
    static constexpr glm::vec2 kCorner{60.0f, 80.0f};

    explicit WindowFixture(glm::ivec2 screen = {1080, 1920}, float seconds = kFrameSeconds)
        : HeadlessGame(seconds, screen) {
        platform::Resources::SetRoot(AssetCopy());
        const platform::Template* rootTemplate = LocalAssetMgr::Instance().Load_UITemplate("UIRoot");
        EXPECT_NE(rootTemplate, nullptr);
        if (rootTemplate != nullptr) {
            uiRoot = scene.Instantiate(*rootTemplate);
        }
        engine.Frame();
    }
    ~WindowFixture() override { WindowMgr::Instance().Clear(); }

    // A press and a release at one point, a frame each.
    void Tap(glm::vec2 at) {
        platform::Input::FeedPointerDown(at);
        engine.Frame();
        platform::Input::FeedPointerUp(at);
        engine.Frame();
    }

    platform::GameObject* uiRoot = nullptr;
};

}  // namespace windowtest
