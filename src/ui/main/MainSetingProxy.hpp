// MainSetingProxy: the top bar's restart button.
#pragma once

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// "Root/BG/imgAgain" of the top window, given a button when it has none. Owned by TopWindow.
class MainSetingProxy {
public:
    platform::Button* btnReGame = nullptr;
    platform::GameObject* TimeObj = nullptr;

    explicit MainSetingProxy(platform::GameObject& root);
    MainSetingProxy(const MainSetingProxy&) = delete;
    MainSetingProxy& operator=(const MainSetingProxy&) = delete;

    // The button is shown only in level mode.
    void SetShow(bool show);
    // Restarts the level, only while it is being played.
    void OnReGameClick();
};
