// PlayerInputMgr: the stack of input states; the one on top turns touches into board messages.
#pragma once

#include "frame/PlayerInputEnum.hpp"
#include "frame/Singleton.hpp"

#include <map>
#include <memory>
#include <stack>

namespace platform {
class Transform;
}

class PlayerInputState;

// The state objects are made once by Init and reused; ChangeState (replace the top) is how the game
// switches input, so the stack holds exactly one state once the game runs. Main thread only.
class PlayerInputMgr : public Singleton<PlayerInputMgr> {
public:
    // The active state is the top. Borrowed from LogState.
    std::stack<PlayerInputState*> InputStack;
    // The registered states, one per value; they own their state objects.
    std::map<PlayerInputEnum, std::unique_ptr<PlayerInputState>> LogState;
    // The model of the fruit being dragged: set by the hover view when a fruit is lifted, cleared by the
    // in-level states on release. Borrowed.
    platform::Transform* DrawTr = nullptr;

    ~PlayerInputMgr();

    // Registers the states of the layers above this one (the tutorial's GuideInput); set once at
    // start-up by the game layer, run by Init after the two states of its own.
    using RegisterHook = void (*)(PlayerInputMgr& input);
    static inline RegisterHook RegisterMoreStates = nullptr;

    // Registers BlockInput, GameState and then RegisterMoreStates' states (in that order) and pushes
    // GameState. Running it again starts over with fresh states.
    void Init();
    void Clear() {}
    // Every frame, from Launch: the top state's Update, if there is one.
    void Update();

    // Registers a state; a value already registered logs an error and keeps the old one.
    void LogStates(PlayerInputEnum playerInputEnum, std::unique_ptr<PlayerInputState> playerInputState);
    // Replaces the top state with the registered one; an unregistered value logs and changes nothing.
    void ChangeState(PlayerInputEnum playerInputEnum);
    // Pushes the registered state; an unregistered value logs and changes nothing.
    void PushState(PlayerInputEnum playerInputEnum);
    // Pops and returns the top state (nullptr when the stack is empty).
    PlayerInputState* ExitCurState();
    // The state on top, or nullptr.
    [[nodiscard]] PlayerInputState* CurState() const;
    // The registered state of that value, or nullptr.
    [[nodiscard]] PlayerInputState* GetState(PlayerInputEnum playerInputEnum) const;

    void SetDrawObj(platform::Transform* drawTr) { DrawTr = drawTr; }
    // Returns DrawTr and clears it.
    platform::Transform* GetDrawTr();

private:
    friend class Singleton<PlayerInputMgr>;
    PlayerInputMgr();
};
