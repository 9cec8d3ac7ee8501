// RestartButtonProxy: the top bar's restart button and its settings gear.
#pragma once

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// "Root/BG/imgAgain" (restart) and "Root/BG/imgSetting" (the gear that opens SettingsWindow, shown on the
// main screen and in a level) of the top window, each given a button when it has none. Owned by TopWindow.
class RestartButtonProxy {
public:
    platform::Button* btnReGame = nullptr;
    platform::GameObject* TimeObj = nullptr;
    platform::Button* btnSetting = nullptr;

    explicit RestartButtonProxy(platform::GameObject& root);
    RestartButtonProxy(const RestartButtonProxy&) = delete;
    RestartButtonProxy& operator=(const RestartButtonProxy&) = delete;

    // The button is shown only in level mode.
    void SetShow(bool show);
    // Restarts the level, only while it is being played.
    void OnReGameClick();
};
