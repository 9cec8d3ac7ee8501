// The board model: sixteen plates, how many are in play, and what the level started with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/LockMap.hpp"
#include "puzzle/Plate.hpp"

// Plates 0 to enablePlateNum-1 are in play. The plates never move or get replaced, so views may keep
// pointers to them for the whole run. No presentation, no timing: lock steps are announced on the bus.
class Chessboard {
public:
    // Always GameMgr::MaxPlateNum plates (checked where both are visible).
    std::array<Plate, 16> plates;
    // Plates in play this level; never above 16. Written by the level set-up before filling the board.
    int32_t enablePlateNum = 0;
    // The fruit list the level started with, kept for a restart. A copy: later changes to the board, or to
    // the caller's list, never reach it.
    std::vector<int32_t> LogInitList;
    // The locks the level started with, kept for a restart; empty until the first Lock with a map.
    std::optional<LockMap> logLockDic;

    Chessboard() = default;
    // The one board is owned by GameMgr; views refer to it, so it is never copied.
    Chessboard(const Chessboard&) = delete;
    Chessboard& operator=(const Chessboard&) = delete;

    int32_t EnablePlateNum() const { return enablePlateNum; }
    void SetEnablePlateNum(int32_t value);

    // The plate in play at index, or nullptr outside 0..enablePlateNum-1.
    Plate* Get(int32_t index);
    // Any of the 16 plates, in play or not. An index outside 0..15 throws std::out_of_range.
    Plate& GetNoCondition(int32_t index);

    // Remembers the list for a restart, then fills the plates in play from it.
    void InitChessBoard(const std::vector<int32_t>& Fruits);
    // Plate i in play gets entries 4i..4i+3; -1 entries make empty slots, extra entries are ignored.
    // Plates not in play and all lock counters are left alone. The list must hold 4 * enablePlateNum entries.
    void fillIn(const std::vector<int32_t>& Fruits);
    // nullptr: nothing happens. Otherwise remembers the map, sets every counter to 0, then locks each
    // plate in play named by the map. Keys must name plates in play.
    void Lock(const LockMap* _logLockDic);
    // One lock step for all 16 plates; publishes PlateLockChange (plate index) for each counter that fell.
    // The argument is not used.
    void UnlockOnce(int32_t DoUnlockPlate);
    // All 16 plates are empty, those not in play included.
    bool isEmpty() const;
    // Whether a fruit can be moved at all: some unlocked plate in play holds a fruit and another unlocked
    // plate in play has a free slot. False on a board where every open plate is full (or on an empty one).
    [[nodiscard]] bool HasMove() const;
    // Clears all 16 plates (fruits and locks).
    void ClearPlate();
    // Puts back the fruits and locks the level started with.
    void ReGame();
};
