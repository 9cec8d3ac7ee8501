// AudioSource: playing, stopping and mixing a source's sounds; its template factory.
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioOutput.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/AudioClip.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Plays a source's clip through the current output, a looping one on the single music stream and
// others on a voice, with one-shots tracked apart in m_shots. The pointer kept here names the
// source that last started music and has not let go of it. Play sets it; Stop and the destructor
// clear it only while it still names this source, so one that lost the stream cannot silence its
// successor.
const AudioSource*& Owner() {
    static const AudioSource* owner = nullptr;
    return owner;
}

}  // namespace

const AudioSource* MusicOwner() {
    return Owner();
}

// AudioOutput::Install dereferences MusicOwner(), so a destroyed source must not stay in the slot.
AudioSource::~AudioSource() {
    if (Owner() == this) {
        Owner() = nullptr;
    }
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    AudioOutput& output = AudioOutput::Current();
    for (int voice : m_shots) {
        output.StopVoice(voice);
    }
    m_shots.clear();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioOutput& output = AudioOutput::Current();
    // m_playingMusic stays true after another looping source takes the stream, so ownership is
    // checked too; otherwise this would change the other source's volume.
    if (m_playingMusic && Owner() == this) {
        output.SetMusicVolume(m_volume);
    }
    output.SetVoiceVolume(m_voice, m_volume);
    ForgetFinishedShots();
    for (int voice : m_shots) {
        output.SetVoiceVolume(voice, m_volume);
    }
}

void AudioSource::Play() {
    Stop();
    if (clip == nullptr) {
        return;
    }
    AudioOutput& output = AudioOutput::Current();
    if (loop) {
        output.PlayMusic(*clip, m_volume);
        m_playingMusic = true;
        // Recorded even when the output is silent, which lets Install start this music once a
        // device opens.
        Owner() = this;
    } else {
        m_voice = output.PlayVoice(*clip, m_volume, false);
    }
}

void AudioSource::Stop() {
    AudioOutput& output = AudioOutput::Current();
    if (m_playingMusic && Owner() == this) {
        output.StopMusic();
        Owner() = nullptr;
    }
    // Outside the ownership test, so a source that lost the stream also drops its stale flag.
    m_playingMusic = false;
    output.StopVoice(m_voice);
    m_voice = -1;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        return;
    }
    // Pruning before each start keeps m_shots from growing with voices that have ended.
    ForgetFinishedShots();
    if (m_shots.capacity() == 0) {
        m_shots.reserve(32);  // more than the mixer's voices: playing never allocates after this
    }
    int voice =
        AudioOutput::Current().PlayVoice(*oneShot, m_volume * std::clamp(volumeScale, 0.0f, 1.0f), false);
    // A silent output returns -1, as does one with no free voice, and nothing is stored.
    if (voice >= 0) {
        m_shots.push_back(voice);
    }
}

bool AudioSource::IsPlaying() const {
    if (m_playingMusic) {
        return Owner() == this;
    }
    return AudioOutput::Current().VoicePlaying(m_voice);
}

float AudioSource::ClipLength() const {
    // The platform:: prefix is needed: the member of the same name hides the free function.
    return clip != nullptr ? platform::ClipLength(*clip) : 0.0f;
}

void AudioSource::ForgetFinishedShots() {
    AudioOutput& output = AudioOutput::Current();
    m_shots.erase(std::remove_if(m_shots.begin(), m_shots.end(),
                                 [&](int voice) { return !output.VoicePlaying(voice); }),
                  m_shots.end());
}

std::unique_ptr<AudioSource> AudioSource::FromFields(TemplateFields& fields) {
    auto source = std::make_unique<AudioSource>();
    if (fields.Has("clip")) {
        std::string path = fields.Get<std::string>("clip", std::string());
        source->clip = AudioClip::Load(path);
        if (source->clip == nullptr) {
            Log::Warning("AudioSource on '{0}': clip '{1}' not found; it stays empty", fields.Owner().Name(),
                         path);
        }
    }
    // Written straight to the field, so it repeats the clamp that SetVolume applies.
    source->m_volume = std::clamp(fields.Get<float>("volume", 1.0f), 0.0f, 1.0f);
    source->loop = fields.Get<bool>("loop", false);
    source->playOnAwake = fields.Get<bool>("playOnAwake", false);
    return source;
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource",
                                   [](TemplateFields& f) { return AudioSource::FromFields(f); });
}

}  // namespace platform
