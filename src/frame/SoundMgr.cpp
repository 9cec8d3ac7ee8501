// SoundMgr: the two players, the repeat guard and the volume switches.
#include "frame/SoundMgr.hpp"

#include "frame/LocalAssetMgr.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"

std::unique_ptr<platform::Component> SoundMgr::Clone() const {
    auto copy = std::make_unique<SoundMgr>();
    copy->playCD = playCD;
    return copy;
}

void SoundMgr::Start() {
    EnsurePlayers();
}

void SoundMgr::EnsurePlayers() {
    if (m_bgSource != nullptr && !m_playersWatch.expired()) {
        return;
    }
    platform::GameObject& music = gameObject().CreateChild("musicBg");
    m_bgSource = &music.AddComponent<platform::AudioSource>();
    m_bgSource->loop = true;
    platform::GameObject& sound = gameObject().CreateChild("soundGo");
    m_soundSource = &sound.AddComponent<platform::AudioSource>();
    // Both children go together (they are destroyed only with this object).
    m_playersWatch = sound.Watch();
}

void SoundMgr::PlayMusic(std::string_view _name) {
    const platform::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (clip == nullptr) {
        return;
    }
    EnsurePlayers();
    m_bgSource->clip = clip;
    m_bgSource->Play();
}

void SoundMgr::PlaySound(std::string_view _name) {
    const double now = platform::Time::TimeSinceStart();
    auto it = playRecord.find(_name);
    if (it != playRecord.end() && now - it->second < static_cast<double>(playCD)) {
        return;
    }
    if (it != playRecord.end()) {
        it->second = now;
    } else {
        playRecord.emplace(std::string(_name), now);
    }
    const platform::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name);
    if (clip == nullptr) {
        return;
    }
    EnsurePlayers();
    m_soundSource->PlayOneShot(clip);
}

float SoundMgr::GetMusicLength() {
    EnsurePlayers();
    return m_bgSource->ClipLength();
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsurePlayers();
    m_bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsurePlayers();
    m_soundSource->SetVolume(close ? 0.0f : vol);
}
