// PersonPace: how a person paces and misjudges play, for the player-paced bot (--autoplay=person).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace autoplay {

// Everything that makes the bot play like a person rather than a solver. One set of numbers for every
// run; the bot prints it when it starts.
struct PersonParams {
    // Typical seconds from seeing the board settle to starting the next drag.
    double reactionMean = 1.0;
    // Spread of that time: the sigma of its log-normal draw (0.35 puts about two moves in three within
    // 0.7 s to 1.4 s, with a long tail of slow ones).
    double reactionSpread = 0.35;
    // No move comes sooner than this after the last one ended, nor later than reactionMax.
    double reactionMin = 0.45;
    double reactionMax = 3.5;
    // Extra seconds of looking when fruits flew in from the truck or a lock stepped down since the last
    // move: the board has changed by itself and has to be read again.
    double afterChange = 0.8;
    // Drags the person looks ahead: one (what this drag does, never the replies to it).
    int lookAhead = 1;
    // Share of moves where the person misreads the board and makes some other legal drag.
    double misreadRate = 0.06;
    // Seconds without a pack (a box, or the start of the attempt) before a held hint is used.
    double hintAfter = 25.0;
    // Adverts watched to revive per level, over all its attempts.
    int revivesPerLevel = 1;
};

// The line printed at the start of a player-paced run: every field with its value.
[[nodiscard]] std::string Describe(const PersonParams& params);

// The person's seeded draws: reaction times and misreads. Deterministic for a seed.
class PersonPace {
public:
    explicit PersonPace(uint32_t seed, PersonParams params = {});

    [[nodiscard]] const PersonParams& Params() const { return m_params; }
    // Seconds to wait before the next move; longer when the board changed by itself.
    double Reaction(bool boardChanged);

private:
    PersonParams m_params;
    std::mt19937 m_rng;
};

}  // namespace autoplay
