// LevelSnapshot: the level in play written as one versioned text, so that a level left by a quit, a
// crash or a discarded browser tab can be continued at the next start.
#pragma once

#include "puzzle/PropType.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameMgr;

// Everything a move changes: the board (fruits and lock counters of all sixteen plates, how many are in
// play, and the layout and locks the level started with, for the in-level restart), the truck queue, the
// clock, the combo, the props of the attempt (left and taken in), the coins and diamonds counted so far,
// and the lock steps that boxes had scheduled and not yet run. A fruit held by the finger is written back
// in its slot. Read back only whole: a text of another version, a broken text or one whose values cannot
// come from a level is refused with the reason.
struct LevelSnapshot {
    // Raised whenever the fields change meaning; a snapshot of another version is discarded.
    static constexpr int Version = 1;

    int level = 0;
    int enablePlateNum = 0;
    std::array<std::array<int32_t, 4>, 16> fruits{};
    std::array<int32_t, 16> locks{};
    std::vector<int32_t> initList;
    std::optional<std::vector<std::pair<int32_t, int32_t>>> initLocks;
    std::vector<int32_t> truckFruits;
    std::vector<int32_t> truckRemain;
    int truckDelivered = 0;
    int truckLength = 0;
    int clock = 0;
    int clockMax = 0;
    int freeze = 0;
    int combo = 0;
    float comboTime = 0.0f;
    std::map<PropType, int> props;
    std::map<PropType, int> propsTakenIn;
    int gold = 0;
    int diamond = 0;
    int startGold = 0;
    int pendingLockSteps = 0;

    // The level being played now (level: the level counter it is played at).
    [[nodiscard]] static LevelSnapshot Take(const GameMgr& game, int level);
    [[nodiscard]] std::string ToText() const;
    // The snapshot, or nothing with why set to the reason it cannot be used.
    [[nodiscard]] static std::optional<LevelSnapshot> FromText(std::string_view text, std::string& why);
    // Whether it belongs to the level the game would start now (the same level counter and number of
    // plates); why says what differs.
    [[nodiscard]] bool Fits(int currentLevel, int currentPlates, std::string& why) const;
};
