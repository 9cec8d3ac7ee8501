// The game's sound as it reaches the speakers: SDL's disk driver writes the mixed output to a file, and
// the test reads the samples back around the moments the game started each sound.
#include "scenario/GameDriver.hpp"

#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fruits = std::array<int, 4>;
constexpr Fruits kEmpty = {-1, -1, -1, -1};

// The device format the mixer opens: 44.1 kHz, 32-bit float, two channels.
constexpr double kRate = 44100.0;
constexpr size_t kFrameBytes = 8;
// Levels below are in steps of a 16-bit sample, as a player's device would get them.
constexpr double kFullScale = 32768.0;

// Opens the mixer on SDL's disk driver for the life of the fixture and keeps, for every game frame, how
// many bytes of sound the driver had written by its end: a sound started in a frame is in the output
// shortly after that position.
class DiskAudioScenario : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = m_dir.Path() / "mix.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        ASSERT_TRUE(platform::AudioOutput::OpenMixer()) << "SDL's disk audio driver did not open";
    }
    void TearDown() override {
        game.reset();
        platform::AudioOutput::Close();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    void Start(bool music) {
        GameDriver::Options options;
        options.realTime = true;
        options.beforeStart = [music] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt("CurLV", 2);
            LocalSave::SetBool("OpenMusic", music);
        };
        options.afterFrame = [this] {
            std::error_code error;
            m_written[platform::Time::FrameCount()] = std::filesystem::file_size(m_file, error);
        };
        game = std::make_unique<GameDriver>(options);
    }

    // The byte position the output had reached at the end of the frame that started the named sound
    // (the sound manager keeps the real time of each start).
    size_t PositionOf(std::string_view sound) {
        const auto& record = SoundMgr::Instance().playRecord;
        auto found = record.find(sound);
        if (found == record.end()) {
            ADD_FAILURE() << "the game never played " << sound;
            return 0;
        }
        const auto frame = static_cast<int64_t>(std::lround(found->second / GameDriver::kFrameSeconds));
        auto at = m_written.lower_bound(frame);
        return at != m_written.end() ? at->second : 0;
    }

    // Root mean square of the samples from byte `from` for `seconds` (both channels), read back after the
    // driver has closed the file.
    double Rms(size_t from, double seconds) {
        std::ifstream in(m_file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from - from % kFrameBytes));
        std::vector<float> samples(static_cast<size_t>(seconds * kRate) * 2);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        samples.resize(static_cast<size_t>(in.gcount()) / sizeof(float));
        if (samples.empty()) {
            return 0.0;
        }
        double sum = 0.0;
        for (float s : samples) {
            const double level = static_cast<double>(s) * kFullScale;
            sum += level * level;
        }
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }

    size_t Written() {
        std::error_code error;
        return std::filesystem::file_size(m_file, error);
    }

    // Ends the run so every sample is in the file.
    void Finish() {
        game.reset();
        platform::AudioOutput::Close();
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_file;
    std::map<int64_t, size_t> m_written;
    std::unique_ptr<GameDriver> game;
};

constexpr double kHeard = 500.0;  // RMS of a sound at normal level is in the thousands
constexpr double kSilent = 1.0;

TEST_F(DiskAudioScenario, TheMainScreenPlaysItsMusic) {
    Start(true);
    game->RunSeconds(0.5f);
    const size_t from = Written();
    game->RunSeconds(1.5f);
    EXPECT_EQ(SoundMgr::Instance().MusicName(), SoundName::MusicMain);
    Finish();
    EXPECT_GT(Rms(from, 1.2), kHeard);
}

TEST_F(DiskAudioScenario, WithMusicOffTheMovesAreHeardOverSilence) {
    Start(false);
    game->RunSeconds(0.5f);
    const size_t quietFrom = Written();
    game->RunSeconds(1.0f);
    const size_t quietTo = Written();
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(game->RunUntilTruckIdle());
    game->ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, -1, -1}, kEmpty}, {}, {});
    game->RunSeconds(1.0f);  // the start's sounds have died away
    ASSERT_TRUE(game->Drag(1, 0, 0, 3));
    game->RunSeconds(3.0f);  // the box closes, rolls to the belt and its coin reaches the top bar
    const size_t pick = PositionOf(SoundName::Pick);
    const size_t drop = PositionOf(SoundName::Drop);
    const size_t box = PositionOf(SoundName::Box);
    const size_t coin = PositionOf(SoundName::Coin);
    Finish();

    EXPECT_LT(Rms(quietFrom, static_cast<double>(quietTo - quietFrom) / (kRate * kFrameBytes)), kSilent)
        << "music switched off: the main screen is silent";
    EXPECT_GT(Rms(pick, 0.12), kHeard) << "pick";
    EXPECT_GT(Rms(drop, 0.15), kHeard) << "drop";
    EXPECT_GT(Rms(box, 0.3), kHeard) << "box";
    EXPECT_GT(Rms(coin, 0.3), kHeard) << "coin";
    EXPECT_LT(pick, drop);
    EXPECT_LT(drop, box);
    EXPECT_LT(box, coin);
}

}  // namespace
