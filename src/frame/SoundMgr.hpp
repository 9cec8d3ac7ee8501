// SoundMgr: the game's two sound players, one looping music player and one for short sounds, with a
// guard against restarting the same sound too quickly.
#pragma once

#include "frame/SingletonComponent.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AudioSource;
}

// Launch adds it to its own object at start-up (Instance() makes one otherwise). Its two players live on
// the child objects "musicBg" (looping, bgSource) and "soundGo" (soundSource), made on its first frame or
// on the first call that needs them, whichever comes first. Clips are "Sound/<name>" (LocalAssetMgr).
class SoundMgr : public SingletonComponent<SoundMgr> {
public:
    static constexpr std::string_view TypeName = "SoundMgr";

    // The same sound is not started again within playCD seconds of game time (scaled).
    float playCD = 0.1f;
    // Sound name -> game time (Time::TimeSinceStart) it was last started.
    std::map<std::string, double, std::less<>> playRecord;

    // Replaces the music with the clip "Sound/<_name>" and starts it; nothing when the clip is missing.
    void PlayMusic(std::string_view _name);
    // Plays "Sound/<_name>" once over whatever sounds (one-shots mix), unless it was started less than
    // playCD ago.
    void PlaySound(std::string_view _name);
    // Seconds of the music player's clip (0 without one).
    [[nodiscard]] float GetMusicLength();
    // Volume 0 when close, else vol.
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    [[nodiscard]] platform::AudioSource* bgSource() const { return m_bgSource; }
    [[nodiscard]] platform::AudioSource* soundSource() const { return m_soundSource; }

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Start() override;

private:
    void EnsurePlayers();

    platform::AudioSource* m_bgSource = nullptr;
    platform::AudioSource* m_soundSource = nullptr;
    platform::LifeWatch m_playersWatch;
};
