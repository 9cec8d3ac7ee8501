// LevelKeeper: keeps the level in play with the progress so that the next start can continue it.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/GameState.hpp"
#include "frame/Singleton.hpp"
#include "puzzle/LevelSnapshot.hpp"

#include <optional>
#include <string_view>

// After every move that changed the level (a fruit put down, a box, a refill, a lock step, a prop used,
// a restart), the snapshot of the level (LevelSnapshot) is written into the preferences under
// SNAPSHOT_KEY and a save of the progress is asked for; moves close together go out in one write, never
// more than one a second. Focus loss and quit write it at once with the rest of the progress. A level that
// ends (won, given up) removes it; so does a tutorial level, which is never kept.
//
// At start-up, once the main screen is up, a kept snapshot that still fits the level the game would
// start (same level counter, same plates) is offered: "Continue level N" puts it back in play, "Start
// over" gives back the props the level took in and not used, and forgets it. A snapshot that cannot be
// read or no longer fits is discarded with one warning ("level snapshot discarded: ...") and the start
// goes on as if there had been none.
class LevelKeeper : public Singleton<LevelKeeper> {
public:
    static constexpr std::string_view SNAPSHOT_KEY = "LevelSnapshot";
    // Seconds of real time between two writes of the snapshot, at least.
    static constexpr double WriteInterval = 1.0;

    ~LevelKeeper();

    // Subscribes to the moves; then reads a kept snapshot and offers it (the main screen must be up).
    void Init();
    void Clear();
    // Every frame, from Launch: follows the game state and writes a changed level when its time has come.
    void Update();
    // The level in play into the preferences now (focus loss, quit); the caller writes them.
    void WriteNow();

    // The offered snapshot's two answers.
    void Continue();
    void StartOver();

    // The snapshot offered at this start, while the player has not answered.
    [[nodiscard]] const std::optional<LevelSnapshot>& Offered() const { return m_offered; }
    // Snapshots written in this run.
    [[nodiscard]] int Writes() const { return m_writes; }

    void OnLevelChanged(BroadcastPayload& objs);
    void OnVictory(BroadcastPayload& objs);

private:
    friend class Singleton<LevelKeeper>;
    LevelKeeper() = default;

    void Offer();
    void Discard(std::string_view why);
    void Forget();
    [[nodiscard]] bool Keeping() const;
    void Write();

    std::optional<LevelSnapshot> m_offered;
    GameState m_state = GameState::None;
    bool m_changed = false;
    bool m_subscribed = false;
    double m_lastWrite = -1.0e9;
    int m_writes = 0;
};
