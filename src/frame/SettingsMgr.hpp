// SettingsMgr: the player's switches kept in the preferences store: music, sounds, vibration, fruit marks,
// reduced motion, the relaxed clock and the pause when the game loses focus.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

// Every read and write goes straight to the preferences (LocalSave). Changing music or sounds takes effect
// at once (SoundMgr::ApplySwitches); the others are read where they matter, every time. Fruit marks and
// reduced motion follow the system's wish (platform::DeviceHints: more contrast, less motion) until the
// player sets them; then the stored choice wins.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIBRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    static constexpr std::string_view FRUIT_MARKS_KEY = "FruitMarks";
    static constexpr std::string_view REDUCE_MOTION_KEY = "ReduceMotion";
    static constexpr std::string_view RELAXED_KEY = "Relaxed";
    static constexpr std::string_view PAUSE_ON_FOCUS_LOSS_KEY = "PauseOnFocusLoss";
    // Length of a vibration pulse, milliseconds.
    static constexpr int VibratePulseMs = 30;

    void Init() {}
    void Clear() {}

    [[nodiscard]] bool OpenMusic() const;
    void SetOpenMusic(bool value);
    [[nodiscard]] bool OpenVibrate() const;
    void SetOpenVibrate(bool value);
    [[nodiscard]] bool OpenSound() const;
    void SetOpenSound(bool value);
    // A small white symbol on every fruit (default: the system asks for more contrast).
    [[nodiscard]] bool FruitMarks() const;
    void SetFruitMarks(bool value);
    // No pulses or shakes, short fades for flights (default: the system asks for less motion).
    [[nodiscard]] bool ReduceMotion() const;
    void SetReduceMotion(bool value);
    // No level clock and no freeze prop (default off).
    [[nodiscard]] bool Relaxed() const;
    void SetRelaxed(bool value);
    // A level pauses while the game has no focus (default on).
    [[nodiscard]] bool PauseOnFocusLoss() const;
    void SetPauseOnFocusLoss(bool value);

    // Raised by every change of a switch that changes how things look (fruit marks, reduced motion,
    // relaxed), so views can follow at the cost of one comparison a frame.
    [[nodiscard]] static int Revision() { return s_revision; }

    // The device vibrates at all (a desktop has no motor: the switch is not shown there).
    [[nodiscard]] static bool CanVibrate();
    // One short pulse when the vibration switch is on and the device has a motor.
    void Pulse() const;

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
    static void Changed();
    static inline int s_revision = 0;
};
