// ComponentHooks: the one door through which the engine calls a component's hooks (used by the scene graph
// only).
#pragma once

namespace platform {

class Component;

// Each call runs one hook; an exception leaving the hook is logged with the object's name and the hook,
// and swallowed, so one failing component never stops the rest of the frame.
class ComponentHooks {
public:
    static void Awake(Component& component);
    static void OnEnable(Component& component);
    static void Start(Component& component);
    static void Update(Component& component);
    static void LateUpdate(Component& component);
    static void OnDisable(Component& component);
    static void OnDestroy(Component& component);
    static void OnApplicationFocus(Component& component, bool focus);
    static void OnApplicationQuit(Component& component);
};

}  // namespace platform
