// AudioOutput through OpenAL: the browser build's sound (emscripten's OpenAL plays through Web Audio).
// WAV files (8 or 16-bit PCM) are read here and Ogg Vorbis files (the browser build's music loops) are
// decoded with stb_vorbis, each once, on its first play, into a buffer kept until the device closes. Music is
// one looping source; effects take the first idle one of kVoices sources.
#include "platform/audio/AudioOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/resources/AudioClip.hpp"

// Last: the decoder's single-letter macros must not reach other headers.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace platform {
namespace {

constexpr int kVoices = 24;

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct Pcm {
    ALenum format = 0;
    ALsizei rate = 0;
    std::vector<unsigned char> bytes;
};

// RIFF WAVE with PCM samples; false (with why) for anything else.
bool DecodeWav(const std::vector<unsigned char>& file, Pcm& pcm, std::string& why) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return false;
    }
    uint16_t channels = 0, bits = 0, encoding = 0;
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = Le32(&file[at + 4]);
        const size_t body = at + 8;
        if (size > file.size() - body) {
            size = static_cast<uint32_t>(file.size() - body);  // a cut-off file plays what it has
        }
        if (std::memcmp(&file[at], "fmt ", 4) == 0 && size >= 16) {
            encoding = Le16(&file[body]);
            channels = Le16(&file[body + 2]);
            pcm.rate = static_cast<ALsizei>(Le32(&file[body + 4]));
            bits = Le16(&file[body + 14]);
        } else if (std::memcmp(&file[at], "data", 4) == 0) {
            if (encoding != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                pcm.rate <= 0) {
                why = "only 8 or 16-bit PCM in one or two channels is played";
                return false;
            }
            pcm.format = channels == 1 ? (bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                       : (bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
            const size_t frame = static_cast<size_t>(channels) * bits / 8;
            pcm.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                             file.begin() + static_cast<std::ptrdiff_t>(body + size / frame * frame));
            return true;
        }
        at = body + size + (size & 1u);
    }
    why = "no sound data in the file";
    return false;
}

bool DecodeOgg(const std::vector<unsigned char>& file, Pcm& pcm, std::string& why) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames =
        stb_vorbis_decode_memory(file.data(), static_cast<int>(file.size()), &channels, &rate, &samples);
    if (frames < 0 || samples == nullptr || (channels != 1 && channels != 2)) {
        std::free(samples);
        why = "not an Ogg Vorbis file in one or two channels";
        return false;
    }
    pcm.format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    pcm.rate = rate;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
    pcm.bytes.assign(bytes, bytes + static_cast<size_t>(frames) * channels * 2);
    std::free(samples);
    return true;
}

ALfloat Gain(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
        alGenSources(1, &m_music);
        alGenSources(kVoices, m_voices.data());
    }
    ~OpenAlOutput() override {
        alSourceStop(m_music);
        for (ALuint source : m_voices) {
            alSourceStop(source);
        }
        alDeleteSources(1, &m_music);
        alDeleteSources(kVoices, m_voices.data());
        for (auto& [file, buffer] : m_buffers) {
            if (buffer != 0) {
                alDeleteBuffers(1, &buffer);
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    [[nodiscard]] bool Silent() const override { return false; }

    void PlayMusic(const AudioClip& clip, float volume) override {
        ALuint buffer = Buffer(clip);
        if (buffer == 0) {
            return;
        }
        alSourceStop(m_music);
        alSourcei(m_music, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(m_music, AL_LOOPING, AL_TRUE);
        alSourcef(m_music, AL_GAIN, Gain(volume));
        alSourcePlay(m_music);
    }
    void StopMusic() override { alSourceStop(m_music); }
    void SetMusicVolume(float volume) override { alSourcef(m_music, AL_GAIN, Gain(volume)); }

    int PlayVoice(const AudioClip& clip, float volume, bool loop) override {
        ALuint buffer = Buffer(clip);
        if (buffer == 0) {
            return -1;
        }
        for (int i = 0; i < kVoices; ++i) {
            if (Playing(m_voices[static_cast<size_t>(i)])) {
                continue;
            }
            ALuint source = m_voices[static_cast<size_t>(i)];
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcef(source, AL_GAIN, Gain(volume));
            alSourcePlay(source);
            int serial = ++m_serials[static_cast<size_t>(i)] & 0x7FFFFF;
            m_serials[static_cast<size_t>(i)] = serial;
            return (serial << 8) | i;
        }
        return -1;  // every voice busy: the sound is dropped
    }
    void StopVoice(int voice) override {
        if (int index = Index(voice); index >= 0) {
            alSourceStop(m_voices[static_cast<size_t>(index)]);
        }
    }
    void SetVoiceVolume(int voice, float volume) override {
        if (int index = Index(voice); index >= 0) {
            alSourcef(m_voices[static_cast<size_t>(index)], AL_GAIN, Gain(volume));
        }
    }
    [[nodiscard]] bool VoicePlaying(int voice) const override {
        int index = Index(voice);
        return index >= 0 && Playing(m_voices[static_cast<size_t>(index)]);
    }

private:
    static bool Playing(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // A voice names a source and the play that started on it, so a source reused by a later sound is
    // not mistaken for an earlier one.
    [[nodiscard]] int Index(int voice) const {
        if (voice < 0) {
            return -1;
        }
        int index = voice & 0xFF;
        return index < kVoices && m_serials[static_cast<size_t>(index)] == (voice >> 8) ? index : -1;
    }

    ALuint Buffer(const AudioClip& clip) {
        std::string file = clip.file.string();
        if (auto found = m_buffers.find(file); found != m_buffers.end()) {
            return found->second;
        }
        ALuint buffer = 0;
        std::ifstream in(clip.file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        Pcm pcm;
        std::string why = "cannot be read";
        const auto started = std::chrono::steady_clock::now();
        bool decoded = !bytes.empty() && (clip.format == AudioFormat::Ogg ? DecodeOgg(bytes, pcm, why)
                                                                          : DecodeWav(bytes, pcm, why));
        if (decoded) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, pcm.format, pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()),
                         pcm.rate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
                why = "the sound device refused its samples";
            }
        }
        if (buffer == 0) {
            Log::Warning("audio: '{0}' cannot be decoded ({1})", clip.path, why);
        } else if (clip.format == AudioFormat::Ogg) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
            Log::Info(
                "audio: '{0}' decoded, {1:.1f} s of sound in {2:.0f} ms", clip.path,
                static_cast<double>(pcm.bytes.size()) / (pcm.format == AL_FORMAT_MONO16 ? 2 : 4) / pcm.rate,
                took.count());
        }
        m_buffers.emplace(file, buffer);  // a failure is remembered too, so it is logged once
        return buffer;
    }

    ALCdevice* m_device;
    ALCcontext* m_context;
    ALuint m_music = 0;
    std::array<ALuint, kVoices> m_voices{};
    std::array<int, kVoices> m_serials{};
    std::map<std::string, ALuint> m_buffers;
};

}  // namespace

bool AudioOutput::OpenMixer() {
    if (!Current().Silent()) {
        return true;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Warning("audio: no sound device (OpenAL); the game goes on silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        Log::Warning("audio: the sound device cannot open (OpenAL); the game goes on silent");
        return false;
    }
    Install(std::make_unique<OpenAlOutput>(device, context));
    Log::Info("audio: OpenAL on '{0}'", alcGetString(device, ALC_DEVICE_SPECIFIER));
    return true;
}

}  // namespace platform
