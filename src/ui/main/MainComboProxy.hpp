// MainComboProxy: the top bar's combo meter: chain length, pay multiplier and the time left in the chain.
#pragma once

#include <string_view>

namespace platform {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace platform

// Controls under the top window's root: "Root/imgBatter" (the block), "imgIcon (2)" (the filled bar),
// "txtGold" (the chain) and "imgM/txtGold (1)" (the multiplier); the animator on the window root plays
// "Batter" (layer 1) and "income" (layer 0) when the chain changes. Reads the level's ComboCTR. Owned by
// TopWindow.
class MainComboProxy {
public:
    static constexpr std::string_view ComboText = "Combo x{0}";
    static constexpr std::string_view CmulText = "X{0}";

    platform::GameObject* MainObj = nullptr;
    platform::Image* Slider = nullptr;
    platform::Text* ComboCount = nullptr;
    platform::Text* txtMul = nullptr;
    platform::Animator* animator = nullptr;
    // The chain length shown last.
    int LoggedComboNum = 0;

    explicit MainComboProxy(platform::GameObject& root);
    MainComboProxy(const MainComboProxy&) = delete;
    MainComboProxy& operator=(const MainComboProxy&) = delete;

    void SetShow(bool show);
    void Refresh();
    // The per-frame step in level mode: texts and animation when the chain changed, then the bar.
    void Update();
};
