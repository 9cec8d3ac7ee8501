// ComponentHooks: guarded calls of component hooks (an exception is logged, never propagated).
#include "platform/core/ComponentHooks.hpp"

#include <exception>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace platform {
namespace {

// Runs the call at once, so the callers' lambdas can safely capture their arguments by reference.
// The log line reads the owner's name, so the component must already be attached to an object.
template <typename Call>
void Guarded(Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{0} of a component on '{1}' failed: {2}", hook, component.gameObject().Name(),
                   error.what());
    } catch (...) {
        Log::Error("{0} of a component on '{1}' failed with an unknown exception", hook,
                   component.gameObject().Name());
    }
}

}  // namespace

// The hooks are protected in Component and only ComponentHooks is its friend, so the call is
// written here, in a lambda that shares this access, and not in Guarded, a free function. It is
// checked against Component, so an override is reached whatever its own access level.
void ComponentHooks::Awake(Component& c) {
    Guarded(c, "Awake", [&] { c.Awake(); });
}
void ComponentHooks::OnEnable(Component& c) {
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}
void ComponentHooks::Start(Component& c) {
    Guarded(c, "Start", [&] { c.Start(); });
}
void ComponentHooks::Update(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}
void ComponentHooks::LateUpdate(Component& c) {
    Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
}
void ComponentHooks::OnDisable(Component& c) {
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}
void ComponentHooks::OnDestroy(Component& c) {
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}
void ComponentHooks::OnApplicationFocus(Component& c, bool focus) {
    Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focus); });
}
void ComponentHooks::OnApplicationQuit(Component& c) {
    Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}

}  // namespace platform
