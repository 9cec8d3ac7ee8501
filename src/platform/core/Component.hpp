// Component: the base of every behaviour attached to a GameObject, and the hooks the frame calls on it.
#pragma once

#include <memory>

#include "platform/core/Lifetime.hpp"

namespace platform {

class GameObject;
class Transform;
class ComponentHooks;

// A component lives on one GameObject, which owns it. It is created by GameObject::AddComponent (or by a
// template) and freed by the scene at the end of the frame in which Scene::Destroy named it or its object.
//
// Hook order for one component: Awake -> OnEnable -> Start -> (Update, LateUpdate every frame) ->
// OnDisable -> OnDestroy. All hooks run on the main thread, inside the frame. A hook that throws is
// logged with the object's name and the frame carries on with the next component.
//
// Components in a scene are stepped in creation order (the order they were added to any object), so the
// entry component, created first, steps first.
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    // The owner. Valid from AddComponent until the component is freed.
    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    // A disabled component keeps its place in the update order but gets no Update/LateUpdate; toggling
    // runs OnDisable/OnEnable at once when its object is active.
    void SetEnabled(bool enabled);
    // Enabled, awake, not destroyed, and its object active in the hierarchy: the state in which it steps.
    [[nodiscard]] bool IsActiveAndEnabled() const { return m_live; }
    // True from the Scene::Destroy call on it, its object or an ancestor until it is freed.
    [[nodiscard]] bool IsDestroyed() const;
    // Expires when the component is freed (not when it is marked): a borrowed pointer stays usable until
    // then.
    [[nodiscard]] LifeWatch Watch() const { return m_lifetime.Watch(); }

    // A fresh copy of this component's settings for Scene::Instantiate and templates; it is attached to
    // the copied object and gets its own Awake. The base returns nullptr, meaning "cannot be copied":
    // instantiating an object that carries such a component fails (logged) and builds nothing, and a
    // template holding one is refused at load. Derive from Cloneable<T> to get the copy-constructor version.
    // A copy must not carry pointers into the original's hierarchy: resolve those in Awake.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;
    // Copies the settings only (enabled); the copy has no owner and a lifecycle of its own.
    Component(const Component& other) : m_enabled(other.m_enabled) {}

    // Once, when the component is first on an active-in-hierarchy object: right inside AddComponent (or
    // after a whole instantiated tree is attached, so children can be looked up), else on the object's
    // first activation. Runs even when the component is disabled. Look up and cache siblings and
    // children here. Must not assume other components of the tree have run their Awake.
    virtual void Awake() {}
    // Each time the component becomes active and enabled (after Awake the first time). Subscribe here.
    virtual void OnEnable() {}
    // Once, at the start of the first frame in which it is active and enabled, before its first Update.
    // Every Awake of objects that existed at that point has run: read other components' state here.
    virtual void Start() {}
    // Every frame while active and enabled, in creation order. Time::DeltaTime() is this frame's step;
    // do not read the system clock here (it breaks pause and tests). Adding or destroying components and
    // objects is safe: new components start next frame, destroyed ones stop at once and are freed later.
    virtual void Update() {}
    // Every frame after all Updates, routines and tweens: follow-ups that must see this frame's motion.
    virtual void LateUpdate() {}
    // Each time it stops being active and enabled (disabled, object deactivated, or destroyed).
    // Unsubscribe here. Must not re-enable itself or reactivate its object.
    virtual void OnDisable() {}
    // Once, at the end of the frame in which it or its object was destroyed, only if Awake ran. Its object
    // and children are still in memory. Must not create objects under, or reparent, what is being freed.
    virtual void OnDestroy() {}
    // When the application gains (true) or loses (false) focus, to every active and enabled component in
    // creation order, at the start of the frame. Losing focus is the last reliable moment to save.
    virtual void OnApplicationFocus(bool focus) { (void)focus; }
    // Once, when the application is about to quit, to every active and enabled component in creation
    // order; the frame is not stepped again afterwards. Flush saves here.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentHooks;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;         // Awake has run
    bool m_live = false;           // OnEnable has run without a matching OnDisable
    bool m_started = false;        // Start has run
    bool m_queuedStart = false;    // waiting in the scene's start queue
    bool m_doomed = false;         // Scene::Destroy named this very component
    bool m_destroyCalled = false;  // OnDestroy has run
    bool m_unlinked = false;       // about to be freed; dropped from the scene's lists
    Lifetime m_lifetime;
};

// Gives T the Clone override that copies it with its copy constructor:
//   class Spinner : public platform::Cloneable<Spinner> { ... };
//   class MainWindow : public platform::Cloneable<MainWindow, BaseWindow> { ... };
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;

    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
