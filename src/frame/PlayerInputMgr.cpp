// PlayerInputMgr: registration and switching of the input states.
#include "frame/PlayerInputMgr.hpp"

#include "frame/BlockInput.hpp"
#include "frame/GameInputState.hpp"
#include "frame/PlayerInputState.hpp"
#include "platform/core/Log.hpp"

// Keeps one object per input state in a map that owns them, and a stack of borrowed pointers whose
// top receives the frame update. Switching looks a state up in the map and moves only pointers, so
// a state keeps its data while off the stack. Init has to run before any switch, as the map is
// empty until then.
PlayerInputMgr::PlayerInputMgr() = default;
// Defined here, where PlayerInputState is a complete type; the header only declares it, and the
// map's unique_ptrs need the full type to delete their states.
PlayerInputMgr::~PlayerInputMgr() = default;

void PlayerInputMgr::Init() {
    // Emptied before the map, so the stack never points at destroyed states.
    InputStack = {};
    LogState.clear();
    DrawTr = nullptr;
    LogStates(PlayerInputEnum::BlockInput, std::make_unique<BlockInput>());
    LogStates(PlayerInputEnum::GameState, std::make_unique<GameInputState>());
    // Runs after the two built-in registrations, so a hook that reuses one of their values is
    // refused and the built-in state stays.
    if (RegisterMoreStates != nullptr) {
        RegisterMoreStates(*this);
    }
    PushState(PlayerInputEnum::GameState);
}

void PlayerInputMgr::Update() {
    if (!InputStack.empty()) {
        // The state may switch input from inside its own Update, since popping leaves the object
        // alive in the map. Calling Init from there would destroy it while it runs.
        InputStack.top()->Update();
    }
}

void PlayerInputMgr::LogStates(PlayerInputEnum playerInputEnum,
                               std::unique_ptr<PlayerInputState> playerInputState) {
    // On a duplicate, the state passed in is destroyed when the call ends.
    if (LogState.count(playerInputEnum) != 0) {
        platform::Log::Error("已经存在对应的输入状态");
        return;
    }
    LogState.emplace(playerInputEnum, std::move(playerInputState));
}

void PlayerInputMgr::ChangeState(PlayerInputEnum playerInputEnum) {
    // Looked up before the pop, so an unregistered value leaves the current state active.
    PlayerInputState* state = GetState(playerInputEnum);
    if (state == nullptr) {
        platform::Log::Error("没有对应的输入状态");
        return;
    }
    // Only the top is replaced: [GameState, BlockInput] changed to GuideInput becomes [GameState,
    // GuideInput]. On an empty stack this acts as a push.
    if (!InputStack.empty()) {
        InputStack.pop();
    }
    InputStack.push(state);
}

void PlayerInputMgr::PushState(PlayerInputEnum playerInputEnum) {
    PlayerInputState* state = GetState(playerInputEnum);
    if (state == nullptr) {
        platform::Log::Error("没有对应的输入状态");
        return;
    }
    // Nothing stops a state from being pushed twice; both entries then share one object.
    InputStack.push(state);
}

PlayerInputState* PlayerInputMgr::ExitCurState() {
    if (InputStack.empty()) {
        return nullptr;
    }
    // The returned pointer stays valid after the pop, until Init clears the map.
    PlayerInputState* top = InputStack.top();
    InputStack.pop();
    return top;
}

PlayerInputState* PlayerInputMgr::CurState() const {
    return InputStack.empty() ? nullptr : InputStack.top();
}

PlayerInputState* PlayerInputMgr::GetState(PlayerInputEnum playerInputEnum) const {
    auto found = LogState.find(playerInputEnum);
    return found == LogState.end() ? nullptr : found->second.get();
}

platform::Transform* PlayerInputMgr::GetDrawTr() {
    // Hands the model over once: a second call gives nullptr until DrawTr is set again.
    platform::Transform* drawTr = DrawTr;
    DrawTr = nullptr;
    return drawTr;
}
