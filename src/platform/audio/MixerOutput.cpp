// AudioOutput through SDL2_mixer: the desktop's sound device. The mix is made in 32-bit float, which
// SDL sums without clipping, and a limiter brings it under full scale before SDL converts it for the device.
#include "platform/audio/AudioOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/Limiter.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/AudioClip.hpp"

namespace platform {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

constexpr int kVoices = 24;
constexpr int kRate = 44100;
constexpr int kChannels = 2;

Limiter::Options MixLimiterOptions() {
    Limiter::Options options;
    options.sampleRate = kRate;
    options.channels = kChannels;
    return options;
}

// The postmix step, on SDL's audio thread: the whole mix of one buffer, in float.
void SDLCALL LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<Limiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                            static_cast<size_t>(bytes) / (sizeof(float) * kChannels));
}

// Files are decoded on first play and kept until the device closes: effects as whole chunks, music
// streamed.
class MixerOutput final : public AudioOutput {
public:
    MixerOutput() : m_limiter(MixLimiterOptions()) { Mix_SetPostMix(&LimitMix, &m_limiter); }
    ~MixerOutput() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [file, music] : m_music) {
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] bool Silent() const override { return false; }

    void PlayMusic(const AudioClip& clip, float volume) override {
        Mix_Music* music = Music(clip);
        if (music == nullptr) {
            return;
        }
        Mix_VolumeMusic(MixVolume(volume));
        if (Mix_PlayMusic(music, -1) != 0) {
            Log::Warning("audio: '{0}' cannot play ({1})", clip.path, Mix_GetError());
        }
    }
    void StopMusic() override { Mix_HaltMusic(); }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }

    int PlayVoice(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (chunk == nullptr) {
            return -1;
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kVoices) {
            return -1;  // every voice busy: the sound is dropped
        }
        Mix_Volume(channel, MixVolume(volume));
        int serial = ++m_serials[channel] & 0x7FFFFF;
        m_serials[channel] = serial;
        return (serial << 8) | channel;
    }
    void StopVoice(int voice) override {
        if (int channel = Channel(voice); channel >= 0) {
            Mix_HaltChannel(channel);
        }
    }
    void SetVoiceVolume(int voice, float volume) override {
        if (int channel = Channel(voice); channel >= 0) {
            Mix_Volume(channel, MixVolume(volume));
        }
    }
    [[nodiscard]] bool VoicePlaying(int voice) const override {
        int channel = Channel(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

private:
    // A voice names a channel and the play that started on it, so a channel reused by a later sound
    // is not mistaken for an earlier one.
    [[nodiscard]] int Channel(int voice) const {
        if (voice < 0) {
            return -1;
        }
        int channel = voice & 0xFF;
        return channel < kVoices && m_serials[channel] == (voice >> 8) ? channel : -1;
    }

    Mix_Chunk* Chunk(const AudioClip& clip) {
        // The frame's path: a clip played before is found by its address without building a string.
        if (auto known = m_chunkOfClip.find(&clip);
            known != m_chunkOfClip.end() && known->second.file == clip.file) {
            return known->second.chunk;
        }
        std::string file = clip.file.string();
        if (auto found = m_chunks.find(file); found != m_chunks.end()) {
            m_chunkOfClip[&clip] = {clip.file, found->second};
            return found->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            Log::Warning("audio: '{0}' cannot be decoded ({1})", clip.path, Mix_GetError());
        }
        m_chunks.emplace(file, chunk);  // a failure is remembered too, so it is logged once
        m_chunkOfClip[&clip] = {clip.file, chunk};
        return chunk;
    }
    Mix_Music* Music(const AudioClip& clip) {
        std::string file = clip.file.string();
        if (auto found = m_music.find(file); found != m_music.end()) {
            return found->second;
        }
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (music == nullptr) {
            Log::Warning("audio: '{0}' cannot be decoded ({1})", clip.path, Mix_GetError());
        }
        m_music.emplace(file, music);
        return music;
    }

    struct KnownChunk {
        std::filesystem::path file;  // a clip freed and another made at its address has another file
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Mix_Chunk*> m_chunks;  // owns the chunks, by file
    std::map<const AudioClip*, KnownChunk> m_chunkOfClip;
    std::map<std::string, Mix_Music*> m_music;
    int m_serials[kVoices] = {};
    Limiter m_limiter;  // touched only by the audio thread once installed
};

}  // namespace

bool AudioOutput::OpenMixer() {
    if (!Current().Silent()) {
        return true;
    }
    static bool failureLogged = false;
    auto fail = [](const char* what, const char* detail) {
        if (!failureLogged) {
            failureLogged = true;
            Log::Warning("audio: {0} ({1}); the game goes on silent", what, detail);
        }
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail("no sound device", SDL_GetError());
    }
    Mix_Init(MIX_INIT_OGG);
    // No format change allowed: SDL converts the float mix to whatever the device takes.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kChannels, 1024, nullptr, 0) != 0) {
        std::string detail = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the sound device cannot open", detail.c_str());
    }
    Mix_AllocateChannels(kVoices);
    Install(std::make_unique<MixerOutput>());
    Log::Info("audio: {0} Hz stereo, float mix with a limiter, on driver '{1}'", kRate,
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

}  // namespace platform
