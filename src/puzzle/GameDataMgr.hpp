// The persistent level data: the current level number and the player's prop stock.
#pragma once

#include "frame/Singleton.hpp"
#include "puzzle/PropNum.hpp"
#include "puzzle/PropType.hpp"

#include <optional>
#include <string_view>

class GameDataMgr : public Singleton<GameDataMgr> {
public:
    static constexpr std::string_view CUR_LEVEL = "CurLV";

    // The player's prop stock; created by Init.
    std::optional<PropCtr<PropType>> propCtr;

    int CurLV() const { return m_curLV; }

    // Start-up: reads the level number (1 for a new player; a number past the level table's last level
    // reads as that level, logged) and creates the prop stock.
    void Init();
    // Once per victory: the next level, stored at once. The level table's last level is the end: it
    // stays there (without a table, at the largest int).
    void LVUp();
    // Straight into play (the game itself never calls it).
    void GameStart();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    // Called on entering play; nothing to do.
    void StartBattle() {}
    void OnUpdate() {}

private:
    friend class Singleton<GameDataMgr>;
    GameDataMgr() = default;

    int m_curLV = 1;
};
