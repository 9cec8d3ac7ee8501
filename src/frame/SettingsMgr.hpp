// SettingsMgr: the player's two switches, music on and vibration on, kept in the preferences store.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

// Every read and write goes straight to the preferences (LocalSave); both default to on.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";

    void Init() {}
    void Clear() {}

    [[nodiscard]] bool OpenMusic() const;
    void SetOpenMusic(bool value);
    [[nodiscard]] bool OpenVirate() const;
    void SetOpenVirate(bool value);

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
};
