// SoundMgr: the game's two sound players, one looping music player and one for short sounds, with a
// guard against restarting the same sound too quickly.
#pragma once

#include "frame/SingletonComponent.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AudioSource;
struct AudioClip;
}  // namespace platform

// Launch adds it to its own object at start-up (Instance() makes one otherwise). Its two players live on
// the child objects "musicBg" (looping, bgSource) and "soundGo" (soundSource), made on its first frame or
// on the first call that needs them, whichever comes first. Clips are "Sound/<name>" (LocalAssetMgr),
// looked up once per name: a missing one is logged once and stays silent, and a clip already found costs
// no allocation to play again.
//
// The player's switches (SettingsMgr "OpenMusic", "OpenSound") are obeyed here: with music off the music
// is remembered but not started, and ApplySwitches (called whenever a switch changes) starts or stops it
// at once; with sounds off PlaySound plays nothing.
class SoundMgr : public SingletonComponent<SoundMgr> {
public:
    static constexpr std::string_view TypeName = "SoundMgr";

    // The same sound is not started again within playCD seconds. Measured on real time
    // (Time::UnscaledTimeSinceStart), so the buttons of a paused game (time scale 0) still sound.
    float playCD = 0.1f;
    // Sound name -> the time it was last started.
    std::map<std::string, double, std::less<>> playRecord;

    // Replaces the music with the clip "Sound/<_name>" and starts it (only remembered while music is
    // switched off); nothing when the clip is missing.
    void PlayMusic(std::string_view _name);
    // Brings the players in line with the switches: music started or stopped, sounds muted or not.
    void ApplySwitches();
    // The music asked for last ("" before any).
    [[nodiscard]] const std::string& MusicName() const { return m_musicName; }
    // Plays "Sound/<_name>" once over whatever sounds (one-shots mix), unless it was started less than
    // playCD ago.
    void PlaySound(std::string_view _name);
    // Seconds of the music player's clip (0 without one).
    [[nodiscard]] float GetMusicLength();
    // Volume 0 when close, else vol.
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    [[nodiscard]] platform::AudioSource* bgSource() const { return m_bgSource.Get(); }
    [[nodiscard]] platform::AudioSource* soundSource() const { return m_soundSource; }

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Start() override;

private:
    void EnsurePlayers();
    // The clip of a name, found once (nullptr, logged once, when it is missing).
    const platform::AudioClip* Clip(std::string_view name);

    platform::Watched<platform::AudioSource> m_bgSource;
    platform::AudioSource* m_soundSource = nullptr;
    std::map<std::string, const platform::AudioClip*, std::less<>> m_clips;
    uint64_t m_clipGeneration = 0;
    std::string m_musicName;
};
