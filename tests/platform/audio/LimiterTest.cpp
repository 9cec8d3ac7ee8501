// The output limiter: a mix under the ceiling passes untouched, a burst of many sounds comes out under it
// with a smooth gain that recovers afterwards, whatever the buffer sizes.
#include "platform/audio/Limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using platform::Limiter;

constexpr int kRate = 44100;

// Interleaved stereo: a soft 220 Hz bed for the whole length and, from burstFrom for burstFrames,
// `voices` tones of 0.35 each at spread pitches and phases, as many effects starting together.
std::vector<float> Scene(size_t frames, size_t burstFrom, size_t burstFrames, int voices) {
    std::vector<float> samples(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / kRate;
        double left = 0.25 * std::sin(2.0 * std::numbers::pi * 220.0 * t);
        double right = left;
        if (f >= burstFrom && f < burstFrom + burstFrames) {
            for (int v = 0; v < voices; ++v) {
                const double tone = 0.35 * std::sin(2.0 * std::numbers::pi * (440.0 + 97.0 * v) * t + v);
                left += tone;
                right += (v % 2 == 0 ? 1.0 : 0.6) * tone;
            }
        }
        samples[2 * f] = static_cast<float>(left);
        samples[2 * f + 1] = static_cast<float>(right);
    }
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(Limiter, AMixUnderTheCeilingComesOutUnchangedOnlyDelayed) {
    const std::vector<float> in = Scene(kRate / 2, 0, 0, 0);
    std::vector<float> out = in;
    Limiter limiter({});
    limiter.Process(out.data(), out.size() / 2);
    const size_t delay = limiter.LookaheadFrames() * 2;
    ASSERT_GT(delay, 0u);
    for (size_t i = 0; i + delay < in.size(); ++i) {
        ASSERT_EQ(out[i + delay], in[i]) << "sample " << i;
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(Limiter, ABurstStaysUnderTheCeilingWithASmoothGainThatRecovers) {
    const size_t burstFrom = kRate / 4;
    const size_t burstFrames = kRate / 5;
    const std::vector<float> in = Scene(kRate * 2, burstFrom, burstFrames, 12);
    ASSERT_GT(Peak(in), 2.0f) << "the burst must go well over full scale";

    Limiter::Options options;
    Limiter limiter(options);
    std::vector<float> out = in;
    std::vector<float> gains;
    for (size_t f = 0; f < out.size() / 2; ++f) {
        limiter.Process(out.data() + 2 * f, 1);
        gains.push_back(limiter.Gain());
    }
    EXPECT_LE(Peak(out), options.ceiling);
    EXPECT_GT(Peak(out), options.ceiling * 0.9f) << "the burst keeps its level at the ceiling";

    // No step in the gain larger than its ramp over the look-ahead allows: no clicks.
    const float window = static_cast<float>(limiter.LookaheadFrames() + 1);
    float largestStep = 0.0f;
    for (size_t f = 1; f < gains.size(); ++f) {
        largestStep = std::max(largestStep, std::fabs(gains[f] - gains[f - 1]));
    }
    EXPECT_LE(largestStep, 1.0f / window + 1e-4f);

    // Before the burst nothing is touched; three quarters of a second after it (some nine release times) the
    // bed plays at full gain again.
    const size_t lookahead = limiter.LookaheadFrames();
    EXPECT_EQ(*std::min_element(gains.begin(), gains.begin() + static_cast<long>(burstFrom - lookahead)),
              1.0f);
    const size_t after = burstFrom + burstFrames + lookahead + kRate * 3 / 4;
    EXPECT_GT(*std::min_element(gains.begin() + static_cast<long>(after), gains.end()), 0.999f);
}

TEST(Limiter, TheBufferSizeChangesNothing) {
    const std::vector<float> in = Scene(kRate, kRate / 4, kRate / 4, 10);
    std::vector<float> whole = in;
    Limiter({}).Process(whole.data(), whole.size() / 2);
    for (size_t chunk : {1u, 7u, 256u, 1024u}) {
        SCOPED_TRACE(chunk);
        std::vector<float> pieces = in;
        Limiter limiter({});
        for (size_t f = 0; f < pieces.size() / 2; f += chunk) {
            limiter.Process(pieces.data() + 2 * f, std::min(chunk, pieces.size() / 2 - f));
        }
        EXPECT_EQ(pieces, whole);
    }
}

TEST(Limiter, MonoWorksTheSameWay) {
    std::vector<float> samples(kRate / 2);
    for (size_t f = 0; f < samples.size(); ++f) {
        samples[f] = static_cast<float>(
            3.0 * std::sin(2.0 * std::numbers::pi * 330.0 * static_cast<double>(f) / kRate));
    }
    Limiter::Options options;
    options.channels = 1;
    Limiter(options).Process(samples.data(), samples.size());
    EXPECT_LE(Peak(samples), options.ceiling);
}

}  // namespace
