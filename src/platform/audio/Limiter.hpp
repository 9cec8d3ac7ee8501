// Limiter: the look-ahead peak limiter on the mixed output, so many sounds at once never clip while a mix
// below the ceiling passes untouched. No SDL here: the mixer calls it on its audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Works on interleaved float frames (1.0 = full scale) in place, delayed by LookaheadFrames(). The gain
// falls in a straight ramp over the look-ahead so it has reached what a peak needs when that peak comes
// out (no sample leaves above the ceiling), and recovers exponentially with the release time. A frame
// whose look-ahead and release window hold nothing above the ceiling gets gain 1 exactly. Process neither
// allocates nor locks. Not thread-safe: one thread processes.
class Limiter {
public:
    struct Options {
        int sampleRate = 44100;
        int channels = 2;
        // Highest output level: -1 dBFS leaves room for a device's own conversion.
        float ceiling = 0.891f;
        float lookaheadSeconds = 0.0015f;
        float releaseSeconds = 0.08f;
    };

    explicit Limiter(const Options& options);

    // frames frames of options.channels samples each.
    void Process(float* samples, size_t frames);

    [[nodiscard]] size_t LookaheadFrames() const { return m_window - 1; }
    // The gain applied to the last frame put out (1 when nothing was limited).
    [[nodiscard]] float Gain() const { return m_gain; }

private:
    // The gain a frame with this peak needs.
    [[nodiscard]] float Needed(float peak) const { return peak > m_ceiling ? m_ceiling / peak : 1.0f; }

    float m_ceiling;
    float m_release;  // per-frame share of the way back to the needed gain
    size_t m_channels;
    size_t m_window;  // look-ahead frames + 1

    std::vector<float> m_delay;  // the last m_window input frames
    // The smallest needed gain of the last m_window frames: a monotonic queue of (frame, gain).
    std::vector<uint64_t> m_minFrame;
    std::vector<float> m_minGain;
    size_t m_minHead = 0;
    size_t m_minCount = 0;
    // The released gain of the last m_window frames, and their sum: their mean is the applied gain.
    std::vector<float> m_smooth;
    double m_smoothSum;
    float m_released = 1.0f;
    float m_gain = 1.0f;
    uint64_t m_frame = 0;
};

}  // namespace platform
