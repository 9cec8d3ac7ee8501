// PersonPace: the player-paced bot's reaction times.
#include "autoplay/PersonPace.hpp"

#include "platform/core/Random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace autoplay {

// Turns one set of parameters into a printable line and into seeded reaction times. Each Reaction
// call takes two uniform draws from the generator the constructor seeded, so the delays depend on
// the seed and on the order of calls.
std::string Describe(const PersonParams& params) {
    return fmt::format(
        "reaction {:.2f} s (log-normal sigma {:.2f}, {:.2f} to {:.2f} s), +{:.2f} s after a refill or a "
        "lock step, looks {} drag ahead, misreads {:.0f} % of moves, hint after {:.0f} s without a pack, "
        "{} advert revive a level",
        params.reactionMean, params.reactionSpread, params.reactionMin, params.reactionMax,
        params.afterChange, params.lookAhead, params.misreadRate * 100.0, params.hintAfter,
        params.revivesPerLevel);
}

PersonPace::PersonPace(uint32_t seed, PersonParams params) : m_params(params), m_rng(seed ^ 0x9e3779b9u) {}

double PersonPace::Reaction(bool boardChanged) {
    // Box-Muller from two of our uniform draws: the same numbers on every toolchain.
    const double u1 = platform::UniformReal(m_rng, 1e-12, 1.0);
    const double u2 = platform::UniformReal(m_rng, 0.0, 1.0);
    // u1 starts just above 0 because the logarithm of 0 is infinite.
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    // Subtracting half of sigma squared offsets the skew: at 0.35 and z = 0 a mean of 1.0 s gives
    // about 0.94 s.
    const double sigma = m_params.reactionSpread;
    // A log-normal time whose mean is reactionMean.
    double seconds = m_params.reactionMean * std::exp(sigma * z - 0.5 * sigma * sigma);
    // Clamped before the extra is added, so the defaults can reach 3.5 + 0.8 = 4.3 s.
    seconds = std::clamp(seconds, m_params.reactionMin, m_params.reactionMax);
    return boardChanged ? seconds + m_params.afterChange : seconds;
}

}  // namespace autoplay
