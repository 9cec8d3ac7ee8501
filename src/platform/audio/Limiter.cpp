// Limiter: a sliding minimum of the needed gain, released, then averaged over the look-ahead.
#include "platform/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Limiter::Limiter(const Options& options)
    : m_ceiling(options.ceiling),
      m_release(1.0f - std::exp(-1.0f / (std::max(options.releaseSeconds, 1e-4f) *
                                         static_cast<float>(options.sampleRate)))),
      m_channels(static_cast<size_t>(std::max(options.channels, 1))),
      m_window(static_cast<size_t>(std::max(
                   1L, std::lround(options.lookaheadSeconds * static_cast<float>(options.sampleRate)))) +
               1),
      m_delay(m_window * m_channels, 0.0f),
      m_minFrame(m_window, 0),
      m_minGain(m_window, 1.0f),
      m_smooth(m_window, 1.0f),
      m_smoothSum(static_cast<double>(m_window)) {}

void Limiter::Process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f, ++m_frame) {
        float* frame = samples + f * m_channels;
        float peak = 0.0f;
        for (size_t c = 0; c < m_channels; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // The sliding minimum of the needed gain over this frame and the m_window - 1 before it: the
        // frame that left the window goes first, then every larger gain behind the new one.
        if (m_minCount > 0 && m_minFrame[m_minHead] + m_window <= m_frame) {
            m_minHead = (m_minHead + 1) % m_window;
            --m_minCount;
        }
        const float needed = Needed(peak);
        while (m_minCount > 0 && m_minGain[(m_minHead + m_minCount - 1) % m_window] >= needed) {
            --m_minCount;
        }
        const size_t back = (m_minHead + m_minCount) % m_window;
        m_minFrame[back] = m_frame;
        m_minGain[back] = needed;
        ++m_minCount;
        const float lowest = m_minGain[m_minHead];
        // Down at once, back up with the release time; never above the sliding minimum.
        m_released = lowest < m_released ? lowest : m_released + (lowest - m_released) * m_release;
        // The mean of the released gain over the window: every value in it is at most what the frame
        // leaving the delay needs, since each window minimum included that frame.
        const size_t slot = m_frame % m_window;
        m_smoothSum += static_cast<double>(m_released) - static_cast<double>(m_smooth[slot]);
        m_smooth[slot] = m_released;
        m_gain = std::min(1.0f, static_cast<float>(m_smoothSum / static_cast<double>(m_window)));
        // Out goes the frame that came in m_window - 1 frames ago; the new one takes its own slot.
        const float* delayed = m_delay.data() + ((m_frame + 1) % m_window) * m_channels;
        float* incoming = m_delay.data() + slot * m_channels;
        for (size_t c = 0; c < m_channels; ++c) {
            const float out = delayed[c] * m_gain;
            incoming[c] = frame[c];
            frame[c] = std::clamp(out, -1.0f, 1.0f);
        }
    }
}

}  // namespace platform
