// MainStartProxy: the menu's start panel (level label, Start and Ranking) and its slide in and out.
#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

// Controls under the main window's root: "Root/StartBottom" (the panel), its "Ranking" and "Start"
// buttons and "imgLV/txtLV". The panel slides 300 units down out of view when a level starts and back up
// in the menu, linearly in one second of game time. Owned by MainWindow; controls are borrowed from its
// hierarchy, which outlives the proxy. The button listeners are added at creation and go with the buttons.
class MainStartProxy {
public:
    platform::GameObject* MainObj = nullptr;
    platform::RectTransform* rect = nullptr;
    platform::Button* btnRank = nullptr;
    platform::Button* btnStart = nullptr;
    platform::Text* txtLV = nullptr;

    // Anchored positions of the shown panel (as authored) and of the hidden one.
    glm::vec2 ShowPos{0.0f};
    glm::vec2 hiddenPos{0.0f};
    bool inAnim = false;
    // True: the panel is (or is sliding to be) at ShowPos.
    bool isTop = true;
    // Seconds of the running slide left; it ends once this drops below 0.
    float timer = 0.0f;

    explicit MainStartProxy(platform::GameObject& root);
    MainStartProxy(const MainStartProxy&) = delete;
    MainStartProxy& operator=(const MainStartProxy&) = delete;

    // Starts a slide to the shown (top true) or hidden position from the other one.
    void StartSlide(bool top);
    // The per-frame slide step; deltaTime in seconds.
    void Update(float deltaTime);
    // "LEVEL.{0}" with the current level.
    void RefreshLevel();

    void OnStartClick();
    void OnRankClick();
};
