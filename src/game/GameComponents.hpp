// GameComponents: the one list of the game's registrations: component types and the hooks through
// which lower folders reach the game layer.
#pragma once

namespace platform {
class ComponentRegistry;
}

// Registers every game component type (after the engine's own) and installs the game's hooks
// (InstallGameHooks). The app calls it once at start-up, before the start scene is made.
void RegisterGameComponents(platform::ComponentRegistry& registry);

// The state entry steps behind GameStateMgr::SwitchState and the tutorial's input state behind
// PlayerInputMgr::Init. Idempotent.
void InstallGameHooks();
