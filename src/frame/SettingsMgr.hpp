// SettingsMgr: the player's switches, music on, sounds on and vibration on, kept in the preferences store.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

// Every read and write goes straight to the preferences (LocalSave); all default to on (the pause on focus
// loss too). Changing music or
// sounds takes effect at once (SoundMgr::ApplySwitches). Vibration is only stored: a desktop has no motor.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIBRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    // Losing the window's focus (or the page turning hidden) during a level opens the settings window's
    // pause; off, the level runs on.
    static constexpr std::string_view PAUSE_ON_FOCUS_LOSS_KEY = "PauseOnFocusLoss";

    void Init() {}
    void Clear() {}

    [[nodiscard]] bool OpenMusic() const;
    void SetOpenMusic(bool value);
    [[nodiscard]] bool OpenVibrate() const;
    void SetOpenVibrate(bool value);
    [[nodiscard]] bool OpenSound() const;
    void SetOpenSound(bool value);
    [[nodiscard]] bool PauseOnFocusLoss() const;
    void SetPauseOnFocusLoss(bool value);

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
};
