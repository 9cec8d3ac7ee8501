// AudioOutput's silent implementation and the current-output slot, shared by every sound device.
#include "platform/audio/AudioOutput.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/resources/AudioClip.hpp"

namespace platform {
namespace {

class SilentOutput final : public AudioOutput {
public:
    [[nodiscard]] bool Silent() const override { return true; }
    void PlayMusic(const AudioClip&, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlayVoice(const AudioClip&, float, bool) override { return -1; }
    void StopVoice(int) override {}
    void SetVoiceVolume(int, float) override {}
    [[nodiscard]] bool VoicePlaying(int) const override { return false; }
};

std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<SilentOutput>();
    return output;
}

}  // namespace

AudioOutput& AudioOutput::Current() {
    return *Slot();
}

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
    Slot() = output ? std::move(output) : std::make_unique<SilentOutput>();
    // Music started while the output was silent (the device opens after the first frame) starts now.
    if (const AudioSource* owner = MusicOwner(); owner != nullptr && owner->clip != nullptr) {
        Slot()->PlayMusic(*owner->clip, owner->Volume());
    }
}

void AudioOutput::Close() {
    Install(nullptr);
}

}  // namespace platform
