// Sound sources over an output: music on the one stream, one-shots that overlap, volumes and stops; clip
// lengths read from file headers; the SDL2_mixer device opening, or failing once and going silent.
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/AudioClip.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"

namespace {

using platform::AudioClip;
using platform::AudioOutput;
using platform::AudioSource;

// Writes the low byte first, the order that RIFF files use, whatever the machine's own order. The
// writers below build small sound files from such pieces, and the tests load them as clips by a
// path without extension. Source tests then play the clips into a recording output, which keeps
// every request for inspection, while the mixer tests open real SDL drivers that need no sound
// card. The resource root, the clip cache and the current output are shared by the whole process,
// so tests set the root and clear the cache before loading.
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}
// Same byte order as Put32. Signed samples come in cast to unsigned, which keeps their bit
// pattern.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// A mono 16-bit WAV of `frames` samples of silence, with an extra chunk before "data" as real files have.
void WriteWav(const std::filesystem::path& file, uint32_t rate, uint32_t frames) {
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own eight bytes: 36 for the WAVE tag, the format
    // chunk and the data header, 12 for the LIST chunk, and two bytes per frame. 4000 frames give
    // 8048.
    Put32(out, 36 + 12 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format 1 is plain PCM; the next value is the channel count.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    // Bytes per second: one channel of two bytes per frame.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    // A reader that expects "data" right after the format chunk fails here; it has to use the
    // chunk's size of 4 to step over it.
    out.write("LIST", 4);
    Put32(out, 4);
    out.write("INFO", 4);
    out.write("data", 4);
    // Length follows from data bytes over bytes per second: 4000 frames at 8000 Hz are 8000 /
    // 16000 = 0.5 s.
    Put32(out, frames * 2);
    std::vector<char> silence(frames * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// A stereo 16-bit 44.1 kHz WAV of a 440 Hz tone at `level` of full scale.
void WriteTone(const std::filesystem::path& file, double seconds, double level) {
    const auto frames = static_cast<uint32_t>(seconds * 44100);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // No extra chunk here, and four bytes per frame for two 16-bit channels.
    Put32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, 44100);
    Put32(out, 44100 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 4);
    for (uint32_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / 44100.0;
        // A level of 0.7 peaks at about 22937 of 32767.
        const auto sample =
            static_cast<int16_t>(std::lround(level * 32767.0 * std::sin(2.0 * std::numbers::pi * 440.0 * t)));
        // Left and right get the same sample, so either channel shows the same peak.
        Put16(out, static_cast<uint16_t>(sample));
        Put16(out, static_cast<uint16_t>(sample));
    }
}

// Two Ogg pages: the Vorbis identification header (rate) and a last page whose granule position is the
// stream's length in samples.
void WriteOgg(const std::filesystem::path& file, uint32_t rate, uint64_t samples) {
    std::ofstream out(file, std::ios::binary);
    // Writes one page holding a single packet. The body must stay under 255 bytes, because its
    // length goes into one segment table entry and 255 would mean that the packet continues.
    auto page = [&](uint64_t granule, const std::string& body) {
        out.write("OggS", 4);
        out.put(0);
        out.put(0);
        // The granule position is 64 bits wide, low byte first.
        for (int i = 0; i < 8; ++i) {
            out.put(static_cast<char>((granule >> (8 * i)) & 0xFF));
        }
        std::string rest(12, '\0');  // serial, sequence, checksum
        out.write(rest.data(), 12);
        out.put(1);
        out.put(static_cast<char>(body.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    };
    // Packet type 1 and the codec name, a zero version, then two channels. The explicit lengths
    // are needed to keep the zero bytes, at which a plain C string would end.
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + std::string("\x02", 1);
    for (int i = 0; i < 4; ++i) {
        id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    }
    // Fills the header up to the 30 bytes that Vorbis gives it; the rate before it is the only
    // value the length needs.
    id += std::string(14, '\0');
    page(0, id);
    // The body is filler and cannot be decoded. A length can only come from the granule position:
    // 132300 samples at 44100 Hz are 3 s.
    page(samples, std::string(40, 'x'));
}

// Records what sources ask of the output.
class RecordingOutput final : public AudioOutput {
public:
    // No time passes in this output, so a voice plays until StopVoice is called or a test clears
    // the flag to act out a natural end.
    struct Voice {
        const AudioClip* clip;
        float volume;
        bool loop;
        bool playing;
    };
    bool Silent() const override { return false; }
    // There is one music slot, so a new clip replaces whatever was streaming.
    void PlayMusic(const AudioClip& clip, float volume) override {
        music = &clip;
        musicVolume = volume;
        ++musicStarts;
    }
    void StopMusic() override { music = nullptr; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    int PlayVoice(const AudioClip& clip, float volume, bool loop) override {
        voices.push_back({&clip, volume, loop, true});
        // The handle is the index into the list. Entries are never removed, so handles stay valid
        // and stopped voices can still be inspected.
        return static_cast<int>(voices.size() - 1);
    }
    void StopVoice(int voice) override {
        // A negative handle stands for no voice and is ignored.
        if (voice >= 0) {
            voices[static_cast<size_t>(voice)].playing = false;
        }
    }
    void SetVoiceVolume(int voice, float volume) override {
        if (voice >= 0) {
            voices[static_cast<size_t>(voice)].volume = volume;
        }
    }
    bool VoicePlaying(int voice) const override {
        return voice >= 0 && voices[static_cast<size_t>(voice)].playing;
    }

    // Null while nothing is streaming.
    const AudioClip* music = nullptr;
    float musicVolume = 0.0f;
    int musicStarts = 0;
    std::vector<Voice> voices;
};

class AudioSources : public ::testing::Test {
protected:
    void SetUp() override {
        // At 8000 Hz, 4000 frames make the click 0.5 s long and 16000 frames make the music 2 s.
        WriteWav(dir.Path() / "Sound" / "click.wav", 8000, 4000);
        WriteWav(dir.Path() / "Sound" / "bgm.wav", 8000, 16000);
        platform::Resources::SetRoot(dir.Path());
        // Every test has its own folder but the same clip names, so clips cached by an earlier
        // test must go before loading.
        platform::AudioClip::ClearCache();
        click = AudioClip::Load("Sound/click");
        bgm = AudioClip::Load("Sound/bgm");
        ASSERT_NE(click, nullptr);
        ASSERT_NE(bgm, nullptr);
        auto recording = std::make_unique<RecordingOutput>();
        // The plain pointer has to be taken before ownership moves into Install; the tests read
        // the records through it.
        output = recording.get();
        AudioOutput::Install(std::move(recording));
    }
    void TearDown() override {
        AudioOutput::Close();
        platform::AudioClip::ClearCache();
    }

    // Creates the Sound folder from a constructor, so that it exists by the time SetUp writes into
    // it.
    struct Folder {
        Folder(testsupport::TempDir& dir) { std::filesystem::create_directories(dir.Path() / "Sound"); }
    };
    testsupport::TempDir dir;
    // Must stay after dir: members are built in declaration order, and this one uses dir's path.
    Folder folder{dir};
    const AudioClip* click = nullptr;
    const AudioClip* bgm = nullptr;
    RecordingOutput* output = nullptr;
    platform::Scene scene;
};

TEST_F(AudioSources, LoopingSourcesShareTheMusicStreamAndOneShotsOverlap) {
    auto& music = scene.CreateObject("musicBg").AddComponent<AudioSource>();
    music.clip = bgm;
    music.loop = true;
    music.SetVolume(0.5f);
    music.Play();
    // A looping source goes to the music stream and not to a voice.
    EXPECT_EQ(output->music, bgm);
    EXPECT_FLOAT_EQ(output->musicVolume, 0.5f);
    EXPECT_TRUE(music.IsPlaying());
    // 16000 frames at 8000 Hz.
    EXPECT_FLOAT_EQ(music.ClipLength(), 2.0f);

    auto& other = scene.CreateObject("other").AddComponent<AudioSource>();
    other.clip = click;
    other.loop = true;
    other.Play();
    // A source counts as playing only while the stream is still its own, although nobody called
    // Stop on this one.
    EXPECT_FALSE(music.IsPlaying()) << "the stream was taken over";
    EXPECT_TRUE(other.IsPlaying());
    music.Stop();
    EXPECT_EQ(output->music, click) << "stopping a source that lost the stream leaves it alone";

    auto& effects = scene.CreateObject("soundGo").AddComponent<AudioSource>();
    effects.SetVolume(0.8f);
    effects.PlayOneShot(click);
    effects.PlayOneShot(click, 0.5f);
    // A null clip is ignored, which is why only two voices are expected.
    effects.PlayOneShot(nullptr);
    ASSERT_EQ(output->voices.size(), 2u);
    EXPECT_TRUE(output->voices[0].playing && output->voices[1].playing) << "one-shots mix";
    // The source's volume times the shot's own scale: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(output->voices[1].volume, 0.4f);
    effects.SetVolume(0.0f);
    EXPECT_FLOAT_EQ(output->voices[0].volume, 0.0f) << "the volume reaches what plays";
    output->voices[1].playing = false;  // finished by itself
    // Voice 0 returns to 1.0 * 1.0. Voice 1 would rise to 0.5 if the source still tracked it, so
    // its staying at 0 shows that it was dropped.
    effects.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(output->voices[1].volume, 0.0f) << "a finished one-shot is forgotten";
    EXPECT_FLOAT_EQ(output->voices[0].volume, 1.0f);

    effects.gameObject().SetActive(false);
    EXPECT_FALSE(output->voices[0].playing) << "disabling a source stops its sounds";
}

TEST_F(AudioSources, APlainSourcePlaysItsClipOnAVoiceUntilStopped) {
    auto& source = scene.CreateObject("player").AddComponent<AudioSource>();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // no clip: nothing
    EXPECT_TRUE(output->voices.empty());
    source.clip = click;
    source.Play();
    source.Play();  // a restart stops the first
    // The restart takes a new voice, and the first one remains in the list as stopped.
    ASSERT_EQ(output->voices.size(), 2u);
    EXPECT_FALSE(output->voices[0].playing);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // A source that does not loop leaves the music stream untouched throughout.
    EXPECT_EQ(output->music, nullptr);
}

TEST(ClipLengths, ComeFromTheFileHeaders) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sound");
    // 11025 frames at 22050 Hz are half a second.
    WriteWav(dir.Path() / "Sound" / "a.wav", 22050, 11025);
    WriteOgg(dir.Path() / "Sound" / "b.ogg", 44100, 44100 * 3);
    platform::Resources::SetRoot(dir.Path());
    platform::AudioClip::ClearCache();
    const AudioClip* wav = AudioClip::Load("Sound/a");
    const AudioClip* ogg = AudioClip::Load("Sound/b");
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_FLOAT_EQ(platform::ClipLength(*wav), 0.5f);
    EXPECT_FLOAT_EQ(platform::ClipLength(*ogg), 3.0f);
    // The temporary stream closes at the end of this statement, so the short file is on disk
    // before the next line. The same clip then gives a new answer, which shows that its length is
    // read from the file again.
    std::ofstream(dir.Path() / "Sound" / "a.wav", std::ios::binary | std::ios::trunc) << "RIFF0000WAVE";
    EXPECT_FLOAT_EQ(platform::ClipLength(*wav), 0.0f) << "no data chunk: unknown";
    platform::AudioClip::ClearCache();
}

TEST(Mixer, PlaysThroughTheDummyDriver) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sound");
    // A full second of sound, so the voice is still playing when it is checked right after
    // starting.
    WriteWav(dir.Path() / "Sound" / "tone.wav", 8000, 8000);
    platform::Resources::SetRoot(dir.Path());
    platform::AudioClip::ClearCache();
    // SDL picks its driver when the device opens, so the variable must be set before OpenMixer.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioOutput::OpenMixer());
    EXPECT_FALSE(AudioOutput::Current().Silent());
    const AudioClip* tone = AudioClip::Load("Sound/tone");
    ASSERT_NE(tone, nullptr);
    int voice = AudioOutput::Current().PlayVoice(*tone, 1.0f, false);
    EXPECT_GE(voice, 0);
    EXPECT_TRUE(AudioOutput::Current().VoicePlaying(voice));
    AudioOutput::Current().StopVoice(voice);
    EXPECT_FALSE(AudioOutput::Current().VoicePlaying(voice));
    AudioOutput::Close();
    // After Close there is still a current output to call, and it reports itself silent.
    EXPECT_TRUE(AudioOutput::Current().Silent());
    platform::AudioClip::ClearCache();
}

// The disk driver writes the mix as the device gets it (float): one voice alone comes out at its own level,
// sixteen of it at once (eleven times full scale summed) come out limited, under full scale.
TEST(Mixer, ABurstOfVoicesStaysUnderFullScaleAndALoneVoiceKeepsItsLevel) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sound");
    WriteTone(dir.Path() / "Sound" / "tone.wav", 0.3, 0.7);
    platform::Resources::SetRoot(dir.Path());
    platform::AudioClip::ClearCache();
    const std::filesystem::path mix = dir.Path() / "mix.raw";
    // Both variables must be in place before OpenMixer: the first selects the driver that writes
    // to a file, the second names that file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mix.c_str(), 1);
    ASSERT_TRUE(AudioOutput::OpenMixer());
    const AudioClip* tone = AudioClip::Load("Sound/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_GE(AudioOutput::Current().PlayVoice(*tone, 1.0f, false), 0);
    // Half a second of silence after the tone, so even an audio thread held up on a busy machine leaves
    // a clear gap before the burst.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Started together, the sixteen tones run in phase and would add up to about 16 * 0.7 = 11.2.
    for (int i = 0; i < 16; ++i) {
        EXPECT_GE(AudioOutput::Current().PlayVoice(*tone, 1.0f, false), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The device has to be closed before the file is measured and read, so that it is no longer
    // being written.
    AudioOutput::Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    platform::AudioClip::ClearCache();

    // The peaks of the stretches of sound, split at a twentieth of a second of silence.
    std::ifstream in(mix, std::ios::binary);
    std::vector<float> samples(std::filesystem::file_size(mix) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::vector<float> peaks;
    // A twentieth of a second at 44100 Hz is 2205 frames, and each frame holds two samples.
    constexpr size_t kGap = 2 * 2205;
    // Starting with a full gap makes the first sound open a stretch even if the file has no
    // silence before it.
    size_t quiet = kGap;
    for (float s : samples) {
        const float level = std::fabs(s);
        // Only exact zeros count as silence. Where the tone crosses zero the count rises briefly,
        // and the next sample that sounds resets it long before it reaches the gap.
        if (level == 0.0f) {
            ++quiet;
            continue;
        }
        if (quiet >= kGap) {
            peaks.push_back(0.0f);
        }
        quiet = 0;
        // There is always an entry here, because the first sample that sounds has just added one.
        peaks.back() = std::max(peaks.back(), level);
    }
    ASSERT_EQ(peaks.size(), 2u) << "the lone voice, then the burst";
    EXPECT_NEAR(peaks[0], 0.7f, 0.01f) << "a voice alone is not limited";
    EXPECT_LT(peaks[1], 0.9f) << "the burst is held under full scale";
    EXPECT_GT(peaks[1], 0.8f) << "and stays loud";
}

TEST(Mixer, ADeviceThatWillNotOpenIsLoggedOnceAndLeavesSilence) {
    // No SDL driver has this name, so opening fails on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::LogCapture log;
    EXPECT_FALSE(AudioOutput::OpenMixer());
    // The second attempt fails as well but must not log again, hence the count of one below.
    EXPECT_FALSE(AudioOutput::OpenMixer());
    EXPECT_TRUE(AudioOutput::Current().Silent());
    EXPECT_EQ(log.Count("the game goes on silent"), 1u);
    // The setting belongs to the process and would make later attempts to open a device fail too.
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
