// SettingsMgr: the switches read and written through LocalSave.
#include "frame/SettingsMgr.hpp"

#include "frame/Send.hpp"
#include "frame/SoundMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/DeviceHints.hpp"

namespace {

// A switch that changed is heard at once; without a sound manager yet there is nothing to change.
void ApplyToSound() {
    // Asking HasInstance first matters because SoundMgr::Instance() would create the component and
    // needs a current scene. A manager made later reads the stored switches itself in Start.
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
    // Must follow the write: ApplySwitches reads the switch back through OpenMusic().
    ApplyToSound();
}

bool SettingsMgr::OpenVibrate() const {
    return LocalSave::GetBool(VIBRATE_KEY, true);
}

void SettingsMgr::SetOpenVibrate(bool value) {
    // No notice is needed, since Pulse reads the switch on every call.
    LocalSave::SetBool(VIBRATE_KEY, value);
}

bool SettingsMgr::OpenSound() const {
    return LocalSave::GetBool(SOUND_KEY, true);
}

void SettingsMgr::SetOpenSound(bool value) {
    LocalSave::SetBool(SOUND_KEY, value);
    ApplyToSound();
}

bool SettingsMgr::FruitMarks() const {
    return LocalSave::GetBool(FRUIT_MARKS_KEY, platform::DeviceHints::Current().moreContrast);
}

void SettingsMgr::SetFruitMarks(bool value) {
    LocalSave::SetBool(FRUIT_MARKS_KEY, value);
    Changed();
}

bool SettingsMgr::ReduceMotion() const {
    return LocalSave::GetBool(REDUCE_MOTION_KEY, platform::DeviceHints::Current().reducedMotion);
}

void SettingsMgr::SetReduceMotion(bool value) {
    LocalSave::SetBool(REDUCE_MOTION_KEY, value);
    Changed();
}

bool SettingsMgr::Relaxed() const {
    return LocalSave::GetBool(RELAXED_KEY, false);
}

void SettingsMgr::SetRelaxed(bool value) {
    // Stored before Changed(), so a receiver of SettingsChange that calls Relaxed() gets the new
    // value.
    LocalSave::SetBool(RELAXED_KEY, value);
    Changed();
}

bool SettingsMgr::PauseOnFocusLoss() const {
    return LocalSave::GetBool(PAUSE_ON_FOCUS_LOSS_KEY, true);
}

void SettingsMgr::SetPauseOnFocusLoss(bool value) {
    // Does not go through Changed(), so Revision() stays the same and code that polls it will not
    // notice this switch.
    LocalSave::SetBool(PAUSE_ON_FOCUS_LOSS_KEY, value);
}

bool SettingsMgr::CanVibrate() {
    return platform::DeviceHints::Current().canVibrate;
}

void SettingsMgr::Pulse() const {
    if (CanVibrate() && OpenVibrate()) {
        platform::DeviceHints::Vibrate(VibratePulseMs);
    }
}

void SettingsMgr::Changed() {
    // Raised before the send, so receivers already see the new number. Values are not compared:
    // setting the same value twice takes the revision from 0 to 2.
    ++s_revision;
    Send::SendMsg(SendType::SettingsChange);
}
