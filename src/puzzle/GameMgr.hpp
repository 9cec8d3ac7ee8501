// The rules controller of a level: owns the board, the truck queue, the clock, the combo and the props
// of the running attempt, and generates each level.
#pragma once

#include "frame/Singleton.hpp"
#include "puzzle/PropType.hpp"

#include <map>
#include <memory>
#include <queue>
#include <vector>

class CarData;
class Chessboard;
class ComboCTR;
class TimeCTR;

class GameMgr : public Singleton<GameMgr> {
public:
    static constexpr int MaxPlateNum = 16;      // plates on the board, numbered 0 to 15
    static constexpr int PerHangPlateNum = 4;   // plates per row in the board layout
    static constexpr int PerPlateFruitNum = 4;  // fruit slots per plate, numbered 0 to 3

    // The model objects, created once by Init at start-up and kept for the whole run: views bind to
    // them, so they are never replaced afterwards.
    std::unique_ptr<::ComboCTR> ComboCTR;
    std::unique_ptr<TimeCTR> timeCTR;
    std::unique_ptr<Chessboard> chessboard;
    std::unique_ptr<::CarData> CarData;
    // Props still usable in this attempt, and those the level was started with (for a restart).
    std::map<PropType, int> propNum;
    std::map<PropType, int> propNum_Init;

    int Gold = 0;             // coins earned in this attempt
    int StartCurrenGold = 0;  // the player's coin balance when the attempt started
    int Diamond = 0;          // diamonds earned in this attempt
    // Gate of the time-gain effect; starts at 0 and nothing raises it.
    int AddTimePorpCanEffect = 0;
    // The fruit picked up by the current drag; -1 when none.
    int ClickDowPlateIndex = -1;
    int ClickDowFruitPosIndex = -1;
    int ClickDowFruitType = -1;
    // Plates waiting for a refill while the truck animates.
    std::queue<int> CheckBoxPalteCache;

    ~GameMgr();

    // Start-up: creates the board, the truck queue, the combo tracker, the clock and the two prop maps.
    void Init();

    // Builds the level of the current level number: the guided layout at level 1, else a generated
    // level with its locks.
    void InitGameData();
    void InitGame(int Level);
    void GuideInit();
    void initLock();
    void GetDivideFruits(int Level, std::vector<int>& PlateFruit, std::vector<int>& BackFruit);
    // The level's fruits: 2L + 8 groups of four, each of one of E types, and (8L + 32) / 6 empties,
    // shuffled.
    std::vector<int> GetAllfruits(int Level, int EnablePlateNum);
    // Breaks up four-of-a-kind groups in Fruits (in place), then splits it: the first 4E entries go to
    // the board, the rest to the truck; the board keeps at least two empty slots.
    void DividFruit(std::vector<int>& PlateFruit, std::vector<int>& BackFruit, std::vector<int>& Fruits,
                    int EnablePlateNum);
    // Breaks up every 4-aligned group of four equal fruits by exchanging one fruit with another group.
    void InitCheck(std::vector<int>& list);
    bool isFourSame(int GroupIndex, const std::vector<int>& list) const;
    // Offers NeedChangeFruitType to group GroupIndex: refused (returns it back) when the group already
    // holds more than two of it, else it replaces the group's first other entry, which is returned.
    int InitChangePlate(int NeedChangeFruitType, int GroupIndex, std::vector<int>& list);
    // Moves two board entries to the end of the truck queue when the board has fewer than two empties.
    void CheckHasEmpty(std::vector<int>& PlateFruit, std::vector<int>& BackFruit);
    int GetFruitPoolSize(int EnablePlateNum) const { return EnablePlateNum + 1; }
    // Length of an attempt in seconds at the current level.
    int GetGameTime() const;

private:
    friend class Singleton<GameMgr>;
    GameMgr();
};
