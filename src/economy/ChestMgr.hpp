// ChestMgr: the treasure chest bought with coins; its price rises with every chest opened.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"

#include <string_view>
#include <vector>

// Reads and spends the coin balance of CurrencyMgr; fills the prop stock of GameDataMgr. The count of chests
// opened is stored under HASOPENTIME at every change; the price is derived from it again at every start.
class ChestMgr : public Singleton<ChestMgr> {
public:
    static constexpr std::string_view HASOPENTIME = "HASOPENTIME";

    // The last count whose price fits in 32 bits (2145355000 coins); later counts keep that price.
    static constexpr int MaxPricedOpenTime = 1603;

    // Reads the count of chests opened (default 0; a negative count, written by a broken run, is logged
    // and read as 0) and subscribes to GoldAllChange.
    void Init();
    void Clear() {}

    [[nodiscard]] int HasOpenTime() const { return m_hasOpenTime; }
    // Sets the count, derives the next price from it (a count below 0 is priced as 0, one beyond
    // MaxPricedOpenTime as MaxPricedOpenTime) and stores the count.
    void SetHasOpenTime(int n);
    // Coin price of the next chest: 5000, then +5000 for each of the first three openings, +10000 for each
    // of the next three, and so on.
    [[nodiscard]] int ChestOpenMaxProcess() const { return chestOpenMaxProcess; }

    // Coin balance over the price; may exceed 1.
    [[nodiscard]] float Process() const;
    [[nodiscard]] bool CanOpen() const;
    // How many chests the whole coins held would pay for at the current price.
    [[nodiscard]] int OpenChance() const;

    // Opens a chest whatever the balance (callers check CanOpen): HasOpenTime + 2 props split at random
    // into (Freeze, Reorder, Prompt) go to the prop stock, the count rises and the old price is taken from
    // the coin balance. Returns the three counts for display. Needs GameDataMgr initialised (the stock).
    std::vector<int> OpenChest();

    // The chest listens to the lifetime total but has nothing to do with it yet.
    void OnGoldAllChange(BroadcastPayload& objs);

    // The price after n openings, for n from 0 to MaxPricedOpenTime.
    [[nodiscard]] static int PriceAfter(int n);

private:
    friend class Singleton<ChestMgr>;
    ChestMgr() = default;

    int m_hasOpenTime = 0;
    int chestOpenMaxProcess = 5000;
};
