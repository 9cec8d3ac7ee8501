// SoundMgr: the two players, the repeat guard and the volume switches.
#include "frame/SoundMgr.hpp"

#include "frame/LocalAssetMgr.hpp"
#include "frame/SettingsMgr.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/resources/AudioClip.hpp"

std::unique_ptr<platform::Component> SoundMgr::Clone() const {
    // Only the tuning value is carried over. The copy starts with no players, start times or
    // cached clips, and EnsurePlayers gives it children of its own.
    auto copy = std::make_unique<SoundMgr>();
    copy->playCD = playCD;
    return copy;
}

void SoundMgr::Start() {
    EnsurePlayers();
    ApplySwitches();
}

void SoundMgr::EnsurePlayers() {
    // Only the watched pointer is tested; m_soundSource is a raw pointer and cannot tell that its
    // component is gone.
    if (m_bgSource != nullptr) {
        return;
    }
    platform::GameObject& music = gameObject().CreateChild("musicBg");
    m_bgSource = &music.AddComponent<platform::AudioSource>();
    m_bgSource->loop = true;
    platform::GameObject& sound = gameObject().CreateChild("soundGo");
    m_soundSource = &sound.AddComponent<platform::AudioSource>();
    m_soundSource->SetVolume(SettingsMgr::Instance().OpenSound() ? 1.0f : 0.0f);
    // Both children go together (they are destroyed only with this object): the music's watch tells.
}

const platform::AudioClip* SoundMgr::Clip(std::string_view name) {
    // Clips live in the resource cache; when it was emptied, the pointers kept here went with it.
    if (m_clipGeneration != platform::AudioClip::CacheGeneration()) {
        m_clips.clear();
        m_clipGeneration = platform::AudioClip::CacheGeneration();
    }
    if (auto found = m_clips.find(name); found != m_clips.end()) {
        return found->second;
    }
    const platform::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(name);
    // A null result is stored too, so a missing name is not looked up again until the generation
    // changes, and callers must check for nullptr.
    m_clips.emplace(std::string(name), clip);
    return clip;
}

void SoundMgr::PlayMusic(std::string_view _name) {
    const platform::AudioClip* clip = Clip(_name);
    // Leaving before anything is changed keeps the previous music playing and MusicName()
    // unchanged.
    if (clip == nullptr) {
        return;
    }
    m_musicName = std::string(_name);
    EnsurePlayers();
    // Set even with music off, because ApplySwitches starts whatever clip is held here.
    m_bgSource->clip = clip;
    if (SettingsMgr::Instance().OpenMusic()) {
        m_bgSource->Play();
    }
}

void SoundMgr::ApplySwitches() {
    EnsurePlayers();
    const SettingsMgr& settings = SettingsMgr::Instance();
    // Replaces a volume set through SetSoundVo: 0.4 becomes 1 or 0.
    m_soundSource->SetVolume(settings.OpenSound() ? 1.0f : 0.0f);
    if (!settings.OpenMusic()) {
        m_bgSource->Stop();
    } else if (m_bgSource->clip != nullptr && !m_bgSource->IsPlaying()) {
        // Reached only when idle, so flipping the sound switch does not restart running music.
        m_bgSource->Play();
    }
}

void SoundMgr::PlaySound(std::string_view _name) {
    if (!SettingsMgr::Instance().OpenSound()) {
        return;
    }
    const double now = platform::Time::UnscaledTimeSinceStart();
    auto it = playRecord.find(_name);
    // With playCD 0.1 and a start at 5.00, a request at 5.06 is dropped and one at 5.12 plays. A
    // dropped request leaves the recorded time alone, so steady repeats cannot silence the sound
    // for good.
    if (it != playRecord.end() && now - it->second < static_cast<double>(playCD)) {
        return;
    }
    if (it != playRecord.end()) {
        it->second = now;
    } else {
        playRecord.emplace(std::string(_name), now);
    }
    const platform::AudioClip* clip = Clip(_name);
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
    // Closing mutes without stopping, and ApplySwitches leaves this volume as it is.
    m_bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsurePlayers();
    m_soundSource->SetVolume(close ? 0.0f : vol);
}
