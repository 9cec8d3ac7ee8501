// AudioOutput through OpenAL: the browser build's sound (emscripten's OpenAL plays through Web Audio).
// WAV files (8 or 16-bit PCM) are read here and Ogg Vorbis files with stb_vorbis. Effects are decoded once,
// on their first play, into a buffer kept until the device closes, and take the first idle one of kVoices
// sources. Music is one source: an Ogg loop (the browser build's music) is streamed, a few seconds decoded
// ahead into queued buffers that a timer refills, so starting a loop costs no more than its first second
// of decoding; a WAV loop plays from one looping buffer.
#include "platform/audio/AudioOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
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
// The music stream: kStreamBuffers buffers of kStreamSeconds each are queued ahead of what plays, and
// checked every kRefillMs (a hidden page's timers run about once a second, still in time).
constexpr int kStreamBuffers = 4;
constexpr double kStreamSeconds = 1.0;
constexpr double kRefillMs = 250.0;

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

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One Ogg Vorbis loop played through a source's buffer queue: decoded a buffer at a time, starting over
// at its end without a gap.
class MusicStream {
public:
    explicit MusicStream(ALuint source) : m_source(source) { alGenBuffers(kStreamBuffers, m_buffers.data()); }
    ~MusicStream() {
        Stop();
        alDeleteBuffers(kStreamBuffers, m_buffers.data());
    }
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Starts the loop in bytes (kept alive by the caller while it plays); false (with why) when it is no
    // Ogg Vorbis in one or two channels.
    bool Play(const std::vector<unsigned char>& bytes, std::string& why) {
        Stop();
        int error = 0;
        m_vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
        stb_vorbis_info info{};
        if (m_vorbis != nullptr) {
            info = stb_vorbis_get_info(m_vorbis);
        }
        if (m_vorbis == nullptr || (info.channels != 1 && info.channels != 2) || info.sample_rate == 0) {
            Stop();
            why = "not an Ogg Vorbis file in one or two channels";
            return false;
        }
        m_channels = info.channels;
        m_rate = static_cast<ALsizei>(info.sample_rate);
        m_samples.resize(static_cast<size_t>(kStreamSeconds * m_rate) * static_cast<size_t>(m_channels));
        for (ALuint buffer : m_buffers) {
            if (!Fill(buffer)) {
                break;
            }
        }
        alSourcePlay(m_source);
        m_timer = emscripten_set_interval(&MusicStream::Refill, kRefillMs, this);
        return true;
    }
    void Stop() {
        if (m_timer != 0) {
            emscripten_clear_interval(m_timer);
            m_timer = 0;
        }
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);  // takes every queued buffer off the source
        if (m_vorbis != nullptr) {
            stb_vorbis_close(m_vorbis);
            m_vorbis = nullptr;
        }
    }

private:
    // Decodes the next kStreamSeconds (from the start again at the end) into buffer and queues it.
    bool Fill(ALuint buffer) {
        const int wanted = static_cast<int>(m_samples.size());
        int filled = 0;
        bool restarted = false;
        while (filled < wanted) {
            int frames = stb_vorbis_get_samples_short_interleaved(m_vorbis, m_channels,
                                                                  m_samples.data() + filled, wanted - filled);
            if (frames > 0) {
                filled += frames * m_channels;
                restarted = false;
            } else if (!restarted) {
                stb_vorbis_seek_start(m_vorbis);
                restarted = true;
            } else {
                break;  // nothing to play even from the start
            }
        }
        if (filled == 0) {
            return false;
        }
        alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, m_samples.data(),
                     static_cast<ALsizei>(static_cast<size_t>(filled) * sizeof(short)), m_rate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        return true;
    }
    static void Refill(void* self) {
        auto* stream = static_cast<MusicStream*>(self);
        ALint processed = 0;
        alGetSourcei(stream->m_source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(stream->m_source, 1, &buffer);
            stream->Fill(buffer);
        }
        // A queue that ran dry (timers held back longer than it lasted) starts again.
        ALint state = AL_STOPPED;
        alGetSourcei(stream->m_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            alSourcePlay(stream->m_source);
        }
    }

    ALuint m_source;
    std::array<ALuint, kStreamBuffers> m_buffers{};
    stb_vorbis* m_vorbis = nullptr;
    int m_channels = 0;
    ALsizei m_rate = 0;
    std::vector<short> m_samples;
    long m_timer = 0;
};

class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
        alGenSources(1, &m_music);
        alGenSources(kVoices, m_voices.data());
        m_stream = std::make_unique<MusicStream>(m_music);
    }
    ~OpenAlOutput() override {
        m_stream.reset();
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
        m_stream->Stop();
        alSourcef(m_music, AL_GAIN, Gain(volume));
        if (clip.format == AudioFormat::Ogg) {
            alSourcei(m_music, AL_LOOPING, AL_FALSE);
            std::string file = clip.file.string();
            auto bytes = m_streamed.find(file);
            if (bytes == m_streamed.end()) {
                bytes = m_streamed.emplace(file, ReadFile(clip.file)).first;
            }
            std::string why = "cannot be read";
            if (bytes->second.empty() || !m_stream->Play(bytes->second, why)) {
                if (m_failedMusic.insert(file).second) {
                    Log::Warning("audio: '{0}' cannot be decoded ({1})", clip.path, why);
                }
            }
            return;
        }
        ALuint buffer = Buffer(clip);
        if (buffer == 0) {
            return;
        }
        alSourcei(m_music, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(m_music, AL_LOOPING, AL_TRUE);
        alSourcePlay(m_music);
    }
    void StopMusic() override { m_stream->Stop(); }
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
        std::vector<unsigned char> bytes = ReadFile(clip.file);
        Pcm pcm;
        std::string why = "cannot be read";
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
    std::unique_ptr<MusicStream> m_stream;
    std::map<std::string, std::vector<unsigned char>> m_streamed;  // the Ogg loops' files, read once
    std::set<std::string> m_failedMusic;                           // logged once each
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
