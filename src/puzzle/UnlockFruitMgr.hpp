// The fruit-unlock schedule: which fruit types a level may use.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"

#include <functional>
#include <vector>

// Every UnlockGap levels PerUnlockNum newer fruit types join, up to the last fruit model.
class UnlockFruitMgr : public Singleton<UnlockFruitMgr> {
public:
    static constexpr int HasFruitModelMaxNum = 33;  // highest fruit type that exists
    static constexpr int BaseUnlockFruit = 12;      // newest fruit type at the start
    static constexpr int UnlockGap = 6;             // levels per unlock step
    static constexpr int PerUnlockNum = 2;          // fruit types added per step

    // Opens the new-fruit window with the newest fruit type of the unlock step. The window side sets it
    // (the rules never include windows) at registration; unset, an unlock shows nothing. Wiring of the
    // process, so it outlives a reset of the singletons.
    static inline std::function<void(int StartIndex)> OpenNewFruitWindow;

    void Init() {}
    // The newest fruit type at level lvNow.
    int GetUnlockFruitIndex(int lvNow);
    // Num types for the current level: Num - 3 older types in random order, then the three newest
    // (N - 1, N - 2, N). Fewer (after an error log) when the level has too few older types.
    std::vector<int> GetFruits(int Num);
    // When the victory reward is collected (the level number already raised): every UnlockGap levels won,
    // shows the fruits that the next level brings. The argument is not used.
    void WhenVictory(const BroadcastPayload& obj = {});
    // The level won (CurLV - 1) unlocks new fruit types.
    bool UnlocksNewFruit() const;

private:
    friend class Singleton<UnlockFruitMgr>;
    UnlockFruitMgr() = default;
};
