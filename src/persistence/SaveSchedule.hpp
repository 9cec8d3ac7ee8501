// When the player's progress is written: at the moments that matter, and otherwise every 30 s at most.
#pragma once

#include <optional>
#include <string_view>

// The game's managers call Request where saved state changes in a way a player would miss after a
// kill: a level ends, the chest opens, diamonds are spent, a prop is bought or granted, a reward is
// credited. The game's entry object asks Due once a frame, at the frame's end, and writes the
// preferences and the leaderboard files when it answers; so all the changes of one frame go out in one
// write. Smaller changes (coins from boxes, settings) are written with the next moment or, while any is
// pending, PendingInterval seconds after the last write.
enum class SaveMoment {
    LevelEnd,       // won, given up or revived
    Chest,          // the chest opened
    DiamondsSpent,  // diamonds paid for something
    PropGranted,    // a prop bought or given
    Reward,         // a level's reward credited to the wallet
    LevelInPlay,    // the level in play changed (written at most once a second)
    Pending,        // nothing asked for; changes have waited PendingInterval
};

class SaveSchedule {
public:
    static constexpr double PendingInterval = 30.0;

    // A write at the end of this frame. A level end wins over the other moments of the same frame.
    static void Request(SaveMoment moment);
    // The moment to write now, if any: a request made since the last write, or Pending when
    // somethingPending and PendingInterval seconds of `now` (unscaled seconds of play) have passed
    // since the last write. Clears the request.
    static std::optional<SaveMoment> Due(double now, bool somethingPending);
    // Records a write at `now` (Due counts the interval from it); a quit or focus-loss flush calls it too.
    static void Written(double now);
    // Forgets requests and the time of the last write (a new run, a test).
    static void Reset();

    static std::string_view Name(SaveMoment moment);
};
