// The rules controller of a level: owns the board, the truck queue, the clock, the combo and the props
// of the running attempt, and generates each level.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "puzzle/PropType.hpp"

#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string_view>
#include <vector>

class CarData;
struct LevelSnapshot;
class Chessboard;
class ComboCTR;
class TimeCTR;

class GameMgr : public Singleton<GameMgr> {
public:
    static constexpr int MaxPlateNum = 16;      // plates on the board, numbered 0 to 15
    static constexpr int PerHangPlateNum = 4;   // plates per row in the board layout
    static constexpr int PerPlateFruitNum = 4;  // fruit slots per plate, numbered 0 to 3
    // Groups of four fruits a level may have (level 99999, the table's last, has 200006): a level
    // table with larger ranges still lays out a level of bounded size.
    static constexpr int MaxFruitGroups = 1 << 18;

    // The model objects, created once by Init at start-up and kept for the whole run: views bind to
    // them, so they are never replaced afterwards.
    std::unique_ptr<::ComboCTR> ComboCTR;
    std::unique_ptr<TimeCTR> timeCTR;
    std::unique_ptr<Chessboard> chessboard;
    std::unique_ptr<::CarData> CarData;
    // Props still usable in this attempt, and those the level was started with (for a restart).
    std::map<PropType, int> propNum;
    std::map<PropType, int> propNum_Init;

    int Gold = 0;              // coins earned in this attempt
    int StartCurrentGold = 0;  // the player's coin balance when the attempt started
    int Diamond = 0;           // diamonds earned in this attempt
    // Gate of the time-gain effect; starts at 0 and nothing raises it.
    int AddTimePropCanEffect = 0;
    // The fruit picked up by the current drag; -1 when none.
    int ClickDownPlateIndex = -1;
    int ClickDownFruitPosIndex = -1;
    int ClickDownFruitType = -1;
    // Plates waiting for a refill while the truck animates.
    std::queue<int> CheckBoxPlateCache;
    // Hint cool-down in seconds; counted down by OnUpdate while a level is played.
    float UsePromptPropCD = 0.0f;
    // The one-second lock steps scheduled by boxes and not yet run; a restart stops them.
    std::vector<platform::RoutineHandle> pendingUnlockSteps;
    // The one-second lock step scheduled by the last hint, while it is pending.
    platform::RoutineHandle pendingPromptUnlock;
    // Whether the truck is delivering right now (its view's InAnim flag). The scene sets this when it
    // builds the truck; unset, the truck counts as idle and refills happen at once.
    std::function<bool()> IsCarInAnim;
    // Shows a short tip to the player (the tip window). The window side sets this at registration;
    // unset, the tip goes to the log. Wiring of the process, so it outlives a reset of the singletons.
    static inline std::function<void(std::string_view)> ShowTip;
    // Tells the player that no fruit can be moved and offers the shuffle (the window side sets this);
    // unset, it is logged. Process wiring, like ShowTip.
    static inline std::function<void()> ShowNoMoves;
    // The player was told that no move is left, and no move has become possible since.
    bool noMovesShown = false;
    // The wallet's coins, read when an attempt starts (StartCurrentGold). The game layer sets this at
    // start-up (the wallet is economy's, above the rules); unset, an attempt starts from 0. Process
    // wiring, like ShowTip.
    static inline std::function<double()> WalletGold;

    // Seconds from a box to its refill and lock step, and to the end-of-level check.
    static constexpr float BoxUnlockDelay = 1.0f;
    static constexpr float GameOverCheckDelay = 3.0f;
    // The hint's cool-down, seconds of play; the freeze prop's length, clock seconds.
    static constexpr float PromptCD = 5.0f;
    static constexpr int FreezeSeconds = 10;

    ~GameMgr();

    // Start-up: creates the board, the truck queue, the combo tracker, the clock and the two prop maps,
    // then subscribes to the bus.
    void Init();
    // PlayerClickDown, PlayerClickUp and UseProp.
    void InitMsg();
    void ClearMsg();
    void Clear();

    // --- starting an attempt ---------------------------------------------------------------------------
    // The level-start window: takes the chosen props out of the stock, remembers them for a restart and
    // starts the attempt.
    void JustOneStartGame(int FreezeTime, int PromptTime, int ReorderTime);
    // Resets the earnings, the clock, the combo and the prop allowance, redraws the truck and switches to
    // the start animation.
    void StartGame(int FreezeTime, int PromptTime, int ReorderTime);
    // The in-level restart: the same level from its first layout, with the allowance it started with.
    void ReGame();
    // Continues a level left unfinished: the board, truck, clock, combo, props and counts of the
    // snapshot replace the level just set up (no prop is taken from the stock again), lock steps that were
    // due run now, emptied plates wait for their refill, and the truck drives in as at a start.
    void ContinueGame(const LevelSnapshot& snapshot);

    // --- moves, refills, boxing and the end of a level ---------------------------------------------------
    // Bus handlers of PlayerClickDown / PlayerClickUp, payload (int plate, int slot), -1 for none.
    void OnPlayerClick(BroadcastPayload& objs);
    void OnPlayerClickUp(BroadcastPayload& objs);
    // Takes the fruit out of the slot (clamped to 0..3) and returns it; -1 for an empty slot or a plate
    // out of play (then nothing is published).
    int RemoveFruit(int PlateIndex, int FruitIndex);
    // Puts the fruit into the slot (clamped to 0..3) if it is empty, else into the plate's first empty
    // slot. False for a full plate or a plate out of play.
    bool AddFruit(int PlateIndex, int FruitIndex, int FruitType);
    // Puts the held fruit back where it was taken from and forgets it.
    void FruitBackOriPos();
    void ClearLogData();
    // Refills an emptied plate from the truck's front crate while another plate still holds fruit; while
    // the truck is delivering, the plate waits in CheckBoxPlateCache. True when it was refilled now.
    bool CheckEmpty(int PlateIndex);
    // Some other plate in play, locked or not, holds a fruit.
    bool HasOtherOpePos(int PlateIndex);
    // One waiting plate per frame, once the truck is free.
    void ContinueCheckEmpty();
    // Packs a plate of four equal fruits and pays for it; schedules the refill and lock step (1 s) and
    // the end-of-level check (3 s).
    bool CheckBox(int PlateIndex);
    // The coins of one box at the current combo rate; adds them and the diamonds to this attempt.
    int NormalGetGold();
    // An empty board wins: the props left go back to the stock, the level number rises, Victory.
    void CheckGameOver();
    // Every frame while the level is played (the state machine calls it in Battle only). With clockRuns
    // false the level clock neither counts down nor runs out (the guided first level); the rest goes on.
    void OnUpdate(bool clockRuns = true);
    // Once the board has settled (no fruit held, the truck idle, no refill waiting) with no move left
    // (Chessboard::HasMove), says so once through ShowNoMoves; a later possible move re-arms it.
    void CheckNoMoves();
    void TimeOver();
    // The fail window after a rewarded advert: more time, back to play.
    void ReLiveGame(int time);
    // The fail window's give-up: back to the main screen with a new level of the same number.
    void Lose();

    // --- props ---------------------------------------------------------------------------------------------
    // Bus handler of UseProp (PropType); only in Battle. Takes one from the allowance, then uses it.
    void OnUseProp(BroadcastPayload& objs);
    void UseProp(PropType propType);
    // The hint: packs four fruits of one kind off the unlocked plates (refunded when it cannot).
    void UsePromptProp();
    // Shuffles every fruit on the board and in the undelivered truck queue.
    void Reorder();

    // Builds the level of the current level number: the guided layout at level 1, else a generated
    // level with its locks.
    void InitGameData();
    void InitGame(int Level);
    void GuideInit();
    void initLock();
    void GetDivideFruits(int Level, std::vector<int>& PlateFruit, std::vector<int>& BackFruit);
    // The level's fruits: 2L + 8 groups of four, each of one of E types, and (8L + 32) / 6 empties,
    // shuffled.
    std::vector<int> GetAllFruits(int Level, int EnablePlateNum);
    // Breaks up four-of-a-kind groups in Fruits (in place), then splits it: the first 4E entries go to
    // the board, the rest to the truck; the board keeps at least two empty slots.
    void DivideFruit(std::vector<int>& PlateFruit, std::vector<int>& BackFruit, std::vector<int>& Fruits,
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

    void RefundPrompt();
    void Tip(std::string_view text);
    // A held fruit that cannot go back to its slot goes to the first free slot of an unlocked plate in
    // play, else to the end of the truck queue, so that no fruit ever leaves the level.
    void KeepLostFruit(int FruitType);
    void StopPendingSteps();
};
