// SoundMgr over a recording sound output: its two players, music replacing music, the 0.1 s repeat
// guard of short sounds on game time, and the volume switches.
#include "frame/SoundMgr.hpp"

#include "frame/SettingsMgr.hpp"

#include "platform/Engine.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/resources/AudioClip.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the sound device and keeps what was started, in order, with its volume. Stops and
// changes to a running voice leave no trace here, so a test that needs them looks at the
// AudioSource instead.
class RecordingOutput final : public platform::AudioOutput {
public:
    bool Silent() const override { return false; }
    void PlayMusic(const platform::AudioClip& clip, float volume) override {
        music.push_back(clip.name);
        // SetMusicVolume writes the same field, so it holds the latest volume from either call.
        musicVolume = volume;
    }
    void StopMusic() override {}
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    int PlayVoice(const platform::AudioClip& clip, float volume, bool loop) override {
        (void)loop;
        voices.push_back(clip.name);
        voiceVolumes.push_back(volume);
        // The voice handle is the index of the entry just added: 0 for the first sound, 1 for the
        // second. A test that clears voices starts the handles at 0 again.
        return static_cast<int>(voices.size() - 1);
    }
    void StopVoice(int voice) override { (void)voice; }
    void SetVoiceVolume(int voice, float volume) override { (void)voice, (void)volume; }
    // A voice never runs out here: each handle that PlayVoice gave counts as playing, even after
    // StopVoice.
    bool VoicePlaying(int voice) const override { return voice >= 0; }

    std::vector<std::string> music;
    float musicVolume = 0.0f;
    std::vector<std::string> voices;
    std::vector<float> voiceVolumes;
};

// A mono 16-bit WAV of silence, `frames` samples at 8000 Hz.
void WriteWav(const std::filesystem::path& file, uint32_t frames) {
    // Writes the lowest byte first, as WAV needs, whatever the byte order of the machine: 8000 is
    // 0x1F40 and goes out as 40 1F 00 00.
    auto put = [](std::ofstream& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus 2 per sample. For
    // 800 samples that is 1636, in a file of 1644 bytes.
    put(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, 8000 samples a second, 8000 * 2 = 16000
    // bytes a second, 2 bytes per sample frame, 16 bits per sample. These must agree with each
    // other and with the data size, or the clip length comes out wrong.
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, 8000, 4);
    put(out, 16000, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, frames * 2, 4);
    std::vector<char> silence(frames * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// 0.05 s frames, so two calls one frame apart are 0.05 s apart and two frames apart 0.1 s.
class SoundMgrTest : public ::testing::Test {
protected:
    // The order matters: the files exist before the root points at them, the clip cache is emptied
    // after the root has changed, and the recording output is in place before SoundMgr is created.
    SoundMgrTest() {
        std::filesystem::create_directories(m_root.Path() / "Sound");
        WriteWav(m_root.Path() / "Sound" / "click.wav", 800);
        WriteWav(m_root.Path() / "Sound" / "pop.wav", 800);
        WriteWav(m_root.Path() / "Sound" / "theme.wav", 16000);
        WriteWav(m_root.Path() / "Sound" / "menu.wav", 4000);
        platform::Resources::SetRoot(m_root.Path());
        platform::AudioClip::ClearCache();
        auto recording = std::make_unique<RecordingOutput>();
        // Taken before the move, which leaves the unique_ptr empty. The installed output belongs
        // to AudioOutput from then on, so this pointer is for use only until the destructor
        // installs nullptr.
        output = recording.get();
        platform::AudioOutput::Install(std::move(recording));
        sound = &engine.GetScene().CreateObject("Launch").AddComponent<SoundMgr>();
        engine.Frame();
    }
    ~SoundMgrTest() override {
        // This body runs before the members are destroyed, so the output is replaced while the
        // engine and its SoundMgr still exist. The root and the clip cache are shared by the whole
        // process and must not keep pointing at the temporary folder.
        platform::AudioOutput::Install(nullptr);
        platform::AudioClip::ClearCache();
        platform::Resources::SetRoot(testsupport::AssetRoot());
    }

    testsupport::TempDir m_root;
    // The engine is built on a reference to the backend, so the backend must be declared first; it
    // is then also destroyed after the engine.
    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, 0.05f}};
    platform::Engine engine{backend};
    RecordingOutput* output = nullptr;
    SoundMgr* sound = nullptr;
};

TEST_F(SoundMgrTest, OwnsALoopingMusicPlayerAndASoundPlayerOnItsChildren) {
    ASSERT_NE(sound->bgSource(), nullptr);
    ASSERT_NE(sound->soundSource(), nullptr);
    EXPECT_EQ(sound->bgSource()->gameObject().Name(), "musicBg");
    EXPECT_TRUE(sound->bgSource()->loop);
    EXPECT_EQ(sound->soundSource()->gameObject().Name(), "soundGo");
    EXPECT_FALSE(sound->soundSource()->loop);
    EXPECT_EQ(&SoundMgr::Instance(), sound);
}

// One pair of calls: how many frames pass between them, and how many voices must have started
// after both.
struct RepeatCase {
    int framesApart;
    size_t plays;
};

TEST_F(SoundMgrTest, TheSameSoundIsNotStartedAgainWithinATenthOfASecond) {
    // The guard ends at 0.1 s inclusive: one frame (0.05 s) still blocks the second call, two
    // frames (0.1 s) already let it through.
    const RepeatCase cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}};
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.framesApart);
        output->voices.clear();
        // Forgets when "click" last played, so one case cannot block the first call of the next.
        sound->playRecord.clear();
        sound->PlaySound("click");
        for (int i = 0; i < c.framesApart; ++i) {
            engine.Frame();
        }
        sound->PlaySound("click");
        EXPECT_EQ(output->voices.size(), c.plays);
        // 0.25 s pass here. The check after the loop does not clear playRecord, so it needs this
        // gap for its "click" to be heard.
        engine.Run(5);
    }
    output->voices.clear();
    sound->PlaySound("click");
    sound->PlaySound("pop");
    EXPECT_EQ(output->voices, (std::vector<std::string>{"click", "pop"})) << "each sound has its own guard";
}

TEST_F(SoundMgrTest, MusicReplacesMusicAndAMissingClipPlaysNothing) {
    sound->PlayMusic("menu");
    sound->PlayMusic("theme");
    EXPECT_EQ(output->music, (std::vector<std::string>{"menu", "theme"}));
    // "theme" has 16000 samples at 8000 Hz, so 2 s; "menu" would give 0.5 s, which makes the
    // length show which music is current.
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), 2.0f);

    platform::LogCapture log;
    sound->PlayMusic("nothing");
    sound->PlaySound("nothing");
    EXPECT_EQ(output->music.size(), 2u);
    EXPECT_TRUE(output->voices.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed Load_Music from Sound/nothing"));
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), 2.0f) << "the music goes on";
}

TEST_F(SoundMgrTest, VolumesAreZeroWhenClosed) {
    sound->PlayMusic("theme");
    // The second argument closes the player: true gives volume 0 whatever the first one says.
    sound->SetMusicVol(0.4f, false);
    EXPECT_FLOAT_EQ(sound->bgSource()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(output->musicVolume, 0.4f);
    sound->SetMusicVol(0.4f, true);
    EXPECT_FLOAT_EQ(sound->bgSource()->Volume(), 0.0f);
    sound->SetSoundVo(0.7f, false);
    EXPECT_FLOAT_EQ(sound->soundSource()->Volume(), 0.7f);
    sound->PlaySound("pop");
    // The volume set on the source beforehand is the one handed to the output when the sound
    // starts.
    EXPECT_FLOAT_EQ(output->voiceVolumes.back(), 0.7f);
    sound->SetSoundVo(0.7f, true);
    EXPECT_FLOAT_EQ(sound->soundSource()->Volume(), 0.0f);
}

// The player's switches: music off remembers the music and starts nothing until it is on again; sounds
// off play nothing; both act at once.
TEST_F(SoundMgrTest, TheSwitchesActAtOnceAndMusicOffRemembersTheMusic) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenMusic(false);
    sound->PlayMusic("menu");
    EXPECT_TRUE(output->music.empty());
    EXPECT_EQ(sound->MusicName(), "menu");
    settings.SetOpenMusic(true);
    EXPECT_EQ(output->music, (std::vector<std::string>{"menu"})) << "switching music on starts it";
    EXPECT_TRUE(sound->bgSource()->IsPlaying());
    settings.SetOpenMusic(false);
    EXPECT_FALSE(sound->bgSource()->IsPlaying());
    // The settings object is shared, so music is left on for whatever runs next.
    settings.SetOpenMusic(true);

    settings.SetOpenSound(false);
    sound->PlaySound("click");
    EXPECT_TRUE(output->voices.empty());
    EXPECT_FLOAT_EQ(sound->soundSource()->Volume(), 0.0f);
    settings.SetOpenSound(true);
    // Three frames are 0.15 s, so even if the muted "click" had started the repeat guard, it could
    // not hold back this one.
    engine.Run(3);
    sound->PlaySound("click");
    EXPECT_EQ(output->voices, (std::vector<std::string>{"click"}));
    EXPECT_FLOAT_EQ(output->voiceVolumes.back(), 1.0f);
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedOnceAndTheGuardRunsOnRealTime) {
    platform::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        sound->PlaySound("nothing");
        // The 0.15 s gap carries each call past the repeat guard, so the single log entry cannot
        // be put down to calls that the guard dropped.
        engine.Run(3);
    }
    EXPECT_EQ(log.Count("Sound/nothing"), 1u);

    // Scaled time stands still at scale 0. A guard measured on it would let only the first "click"
    // through, so three voices show that it counts unscaled time.
    platform::Time::SetTimeScale(0.0f);  // a paused game: its buttons still sound every time
    output->voices.clear();
    for (int i = 0; i < 3; ++i) {
        sound->PlaySound("click");
        engine.Run(3);
    }
    // The time scale is static state and would otherwise stay at 0 for later tests.
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(output->voices.size(), 3u);
}

}  // namespace
