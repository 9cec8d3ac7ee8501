// AudioSource: a sound player on an object: a clip with volume and loop (music), plus one-shots that mix
// over each other. Plays through AudioOutput::Current(), so headless runs are silent.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

struct AudioClip;
class ComponentRegistry;
class TemplateFields;

// A looping source plays its clip on the music stream (there is one: starting another looping source
// stops the first); a source that does not loop plays its clip on a mixing voice. PlayOneShot always
// takes a voice of its own, so one-shots overlap. Volume changes apply to what is playing, one-shots
// included. Disabling or destroying the source stops its sounds.
//
// Template JSON ("type": "AudioSource"): "clip": "Sound/<name>", "volume": 0..1 (default 1),
// "loop": bool, "playOnAwake": bool. A clip that cannot be found is logged and left empty.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Cloneable<AudioSource>(other),
          clip(other.clip),
          loop(other.loop),
          playOnAwake(other.playOnAwake),
          m_volume(other.m_volume) {}
    ~AudioSource() override;

    const AudioClip* clip = nullptr;  // borrowed from the clip cache
    bool loop = false;
    bool playOnAwake = false;

    [[nodiscard]] float Volume() const { return m_volume; }
    void SetVolume(float volume);
    // Starts clip from its beginning (restarting it if it plays).
    void Play();
    void Stop();
    // clip once on a voice of its own at volume * volumeScale; nothing for a null clip.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // The clip started by Play is still sounding (a looping one until Stop; with a silent output only a
    // looping one counts as playing).
    [[nodiscard]] bool IsPlaying() const;
    // The length of clip in seconds (0 without a clip).
    [[nodiscard]] float ClipLength() const;

    [[nodiscard]] static std::unique_ptr<AudioSource> FromFields(TemplateFields& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ForgetFinishedShots();

    float m_volume = 1.0f;
    bool m_playingMusic = false;
    int m_voice = -1;
    std::vector<int> m_shots;  // voices of one-shots that may still sound
};

// The music stream's current owner, so a second looping source can take it over.
[[nodiscard]] const AudioSource* MusicOwner();

// Registers "AudioSource" with the template registry.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace platform
