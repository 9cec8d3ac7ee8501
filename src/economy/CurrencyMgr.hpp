// CurrencyMgr: the wallet (coin balance, diamond balance, lifetime coin total), kept in the preferences
// store.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

// Balances are doubles holding whole numbers; each is stored as its decimal text under its key and written
// at every change. Every change is published on the bus (GoldChange, DiamondChange, GoldAllChange).
// Balances are not bounded below: callers check affordability before spending. Above and below they
// stop at ±MaxBalance (2^53, where doubles still hold every whole number), so a broken save or a
// reward on top of a huge balance never turns into infinity or a text the next start cannot read.
class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view GOLD = "Gold";
    static constexpr std::string_view DIAMOND_KEY = "Diamond";
    static constexpr std::string_view GOLDALL = "GoldAll";
    static constexpr double MaxBalance = 9007199254740992.0;

    // Reads the three values; text that is not a number reads as 0. Publishes nothing.
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    [[nodiscard]] double Gold() const { return m_gold; }
    // Rounds value to a whole number (halves to even), stores it and publishes GoldChange with
    // (value - old, new balance). A rise also adds value - old to the lifetime total.
    void SetGold(double value);

    [[nodiscard]] double Diamond() const { return m_diamond; }
    // Rounds value like SetGold, stores it and publishes DiamondChange (no payload). Spending asks for a
    // save at the end of the frame.
    void SetDiamond(double value);

    // Sum of every rise of the coin balance; never lowered.
    [[nodiscard]] double GoldAll() const { return m_goldAll; }
    // Adds to the lifetime total, stores it and publishes GoldAllChange with (new total, Add).
    void AddGoalAll(double Add);

private:
    friend class Singleton<CurrencyMgr>;
    CurrencyMgr() = default;

    double m_gold = 0.0;
    double m_diamond = 0.0;
    double m_goldAll = 0.0;
};
