// GameComponents: the one list of the per-folder registrations.
#include "frame/GameComponents.hpp"

#include "scene/EffectComponents.hpp"
#include "scene/SceneComponents.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/WindowComponents.hpp"
#include "ui/main/MainWindowComponents.hpp"

// Passes the one registry through five group functions in turn, each given the chance to add its
// own types; a new group needs its own call here.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
    RegisterWindowComponents(registry);
    RegisterMainWindowComponents(registry);
    RegisterLevelWindowComponents(registry);
    RegisterSceneComponents(registry);
    RegisterEffectComponents(registry);
}
