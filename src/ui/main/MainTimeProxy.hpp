// MainTimeProxy: the top bar's level label and level clock, red and pulsing in the last 29 seconds.
#pragma once

#include <glm/vec4.hpp>

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

// Controls under the top window's root: "Root/BG/imgLevel" (the clock block), its "txtGold" (the clock),
// "imgCoin" (the clock icon) and "txtLV". Reads the level clock of GameMgr. Owned by TopWindow.
class MainTimeProxy {
public:
    // Clock colours: plenty of time, and 29 seconds or less.
    static constexpr glm::vec4 kNormalColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kLowColor{0xE8 / 255.0f, 0x50 / 255.0f, 0x4A / 255.0f, 1.0f};
    // With fewer seconds left than this the clock turns red.
    static constexpr int kLowSeconds = 30;
    // The clock ticks audibly through its last seconds.
    static constexpr int kTickSeconds = 10;

    platform::GameObject* TimeObj = nullptr;
    platform::Text* txtTime = nullptr;
    platform::Image* imgTimeIcon = nullptr;
    platform::Text* txtLV = nullptr;

    explicit MainTimeProxy(platform::GameObject& root);
    MainTimeProxy(const MainTimeProxy&) = delete;
    MainTimeProxy& operator=(const MainTimeProxy&) = delete;

    // Level mode shows the clock block; either way the clock text is back at scale 1 and black.
    void SwitchGameState(bool isGame);
    // The per-frame step in level mode: a refresh once a second and whenever the clock jumps.
    void Update();
    // The clock and its icon are hidden in the relaxed mode (the level label stays).
    void ShowClock(bool shown);
    // The clock text and the level label; in the last 29 seconds the clock is red and pulses.
    void Refresh();
    // Pulses the clock text (0.7 s, scale 1 to 1.3 and back).
    void TimeTextAnim();
    // One tick of the last kTickSeconds while a level is played; called once a second.
    void TickLastSeconds();
};
