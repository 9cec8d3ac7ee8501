// GameObject: a named node of the scene graph carrying a Transform and the components that own its behaviour.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

class Scene;

// Objects of a scene are made by Scene::CreateObject / Scene::Instantiate (or CreateChild) and freed by
// the scene at the end of the frame in which Scene::Destroy named them. Objects of no scene are
// prototypes (what templates are built from): they get no hooks and are only ever copied.
class GameObject {
public:
    // A prototype: an object of no scene, owned by the caller. Its components are built but never run.
    [[nodiscard]] static std::unique_ptr<GameObject> NewPrototype(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }
    // nullptr for prototypes.
    [[nodiscard]] Scene* GetScene() const { return m_scene; }

    // The object's own switch.
    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    // Active itself, every ancestor active, in a scene, not destroyed. Only such objects'
    // components get hooks. Always false for prototypes.
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs Awake/OnEnable (or OnDisable) at once, parents before children, on every object whose
    // ActiveInHierarchy changes. A destroyed object cannot be reactivated.
    void SetActive(bool active);

    // Kept when the scene loads another: only a root's flag counts (a child goes with its root).
    [[nodiscard]] bool KeepAcrossLoads() const { return m_keepAcrossLoads; }
    void SetKeepAcrossLoads(bool keep) { m_keepAcrossLoads = keep; }

    // True from the Scene::Destroy call on this object or an ancestor until it is freed (an object moved
    // out from under a destroyed ancestor before the end of the frame survives, and is no longer).
    [[nodiscard]] bool IsDestroyed() const;
    // Expires when the object is freed (end of the frame it was destroyed in, or scene teardown).
    [[nodiscard]] LifeWatch Watch() const { return m_lifetime.Watch(); }

    // Builds T in place and attaches it. On an active-in-hierarchy object of a scene its Awake and
    // OnEnable run before this returns; its Start runs at the start of the next frame's start step.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponent<T>: T must derive from platform::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component built elsewhere (templates, clones). Must not be null or owned already.
    Component& AddComponent(std::unique_ptr<Component> component);

    // First component (in the order they were added) that is a T, skipping destroyed ones. A linear
    // search with dynamic_cast: look up once (Awake, InitCtrl) and keep the pointer with its Watch().
    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : m_components) {
            if (!component->m_doomed) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // This object first, then its descendants depth-first in sibling order; inactive ones only on request.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && m_scene != nullptr) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (int i = 0; i < m_transform.ChildCount(); ++i) {
            if (T* found = m_transform.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // The same into a vector the caller keeps (emptied first), so a repeated search need not allocate.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }
    // This object first, then each ancestor up to the root.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr;
             object = object->m_transform.Parent() ? &object->m_transform.Parent()->gameObject() : nullptr) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Every attached component in the order added (destroyed ones included until they are freed).
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Descendant by "a/b/c" path (see Transform::Find); nullptr when missing.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // A new active child at the end of this object's children, in the same scene (or a prototype child).
    GameObject& CreateChild(std::string name);

private:
    friend class Component;
    friend class Transform;
    friend class Scene;

    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    // Brings every object of this subtree whose ActiveInHierarchy changed up to date, running hooks.
    void RefreshHierarchy();
    [[nodiscard]] bool ComputeActiveInHierarchy() const;
    // Awake / OnEnable / OnDisable so that the component's state matches its object's.
    void RefreshComponent(Component& component);

    template <typename T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : m_components) {
            if (!component->m_doomed) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy && m_scene != nullptr) {
            return;
        }
        CollectComponents(found);
        for (int i = 0; i < m_transform.ChildCount(); ++i) {
            m_transform.GetChild(i)->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    std::string m_name;
    Scene* m_scene;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_keepAcrossLoads = false;
    bool m_doomed = false;
    // Being freed in the current destroy flush (set on the whole subtree).
    bool m_freeing = false;
    Lifetime m_lifetime;
};

}  // namespace platform
