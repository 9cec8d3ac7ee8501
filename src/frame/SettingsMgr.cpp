// SettingsMgr: the switches read and written through LocalSave.
#include "frame/SettingsMgr.hpp"

#include "frame/SoundMgr.hpp"
#include "persistence/LocalSave.hpp"

namespace {

// A switch that changed is heard at once; without a sound manager yet there is nothing to change.
void ApplyToSound() {
    if (SoundMgr::HasInstance()) {
        SoundMgr::Instance().ApplySwitches();
    }
}

}  // namespace

bool SettingsMgr::OpenMusic() const {
    return LocalSave::GetBool(MUSIC_KEY, true);
}

void SettingsMgr::SetOpenMusic(bool value) {
    LocalSave::SetBool(MUSIC_KEY, value);
    ApplyToSound();
}

bool SettingsMgr::OpenVibrate() const {
    return LocalSave::GetBool(VIBRATE_KEY, true);
}

void SettingsMgr::SetOpenVibrate(bool value) {
    LocalSave::SetBool(VIBRATE_KEY, value);
}

bool SettingsMgr::OpenSound() const {
    return LocalSave::GetBool(SOUND_KEY, true);
}

void SettingsMgr::SetOpenSound(bool value) {
    LocalSave::SetBool(SOUND_KEY, value);
    ApplyToSound();
}

bool SettingsMgr::PauseOnFocusLoss() const {
    return LocalSave::GetBool(PAUSE_ON_FOCUS_LOSS_KEY, true);
}

void SettingsMgr::SetPauseOnFocusLoss(bool value) {
    LocalSave::SetBool(PAUSE_ON_FOCUS_LOSS_KEY, value);
}
