// AudioOutput: where sound goes: the SDL2_mixer device in window runs, silence otherwise (headless runs, or a
// machine whose sound device will not open). Sound sources talk to it; no SDL types here.
#pragma once

#include <memory>

namespace platform {

struct AudioClip;

// One music stream (looping sources; one at a time, the latest start wins) and mixing voices for
// everything else. Volumes are 0..1. A voice is a handle naming one started sound; -1 means "none" (not
// started), and a handle whose sound ended or was replaced is ignored.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    [[nodiscard]] virtual bool Silent() const = 0;
    virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Starts clip on a free voice (once, or looping); -1 when it cannot play.
    virtual int PlayVoice(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    [[nodiscard]] virtual bool VoicePlaying(int voice) const = 0;

    // The output sources use now: silent until Install or OpenMixer succeeds.
    static AudioOutput& Current();
    // Replaces the output (tests install a recording one); nullptr goes back to silence.
    static void Install(std::unique_ptr<AudioOutput> output);
    // Opens the sound device (SDL2_mixer on the desktop, OpenAL in the browser) and makes it current. When it
    // cannot open, logs one line and stays silent; the game goes on. SDL_AUDIODRIVER=dummy gives a working
    // device with no sound card.
    static bool OpenMixer();
    // Back to silence, closing the device.
    static void Close();
};

// Seconds of sound in the clip's file (WAV: data size over the frame rate; Ogg Vorbis: the last page's
// sample position over the rate), read from the file without any device. 0 when the file cannot tell.
[[nodiscard]] float ClipLength(const AudioClip& clip);

}  // namespace platform
