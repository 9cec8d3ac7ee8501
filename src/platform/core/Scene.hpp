// Scene: the loaded scene's root objects, the creation-ordered component list the frame steps, and deferred
// destroys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

class Template;

// One scene is loaded at a time. The newest live Scene is Current(): the engine makes one at start-up;
// a test may make its own. Every object and component in a scene is freed at a safe point only: at the
// end of a frame (FlushDestroys) or with the scene itself, so pointers handed out stay valid for the rest
// of the frame; Watch() tokens say when they are gone.
class Scene {
public:
    Scene();
    // Destroys every object (OnDisable, then OnDestroy) and frees it. Restores the previous Current().
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code creates objects in; nullptr when none exists.
    [[nodiscard]] static Scene* Current();

    [[nodiscard]] const std::string& Name() const { return m_name; }

    // A new, active, empty object as the last child of parent (nullptr: a new root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A deep copy of original (any object: a prototype of a template, or one of this scene) as the last
    // child of parent (nullptr: a new root). Names, activation, local placement and component settings
    // (through Component::Clone) are copied; the keep-across-loads flag is not. The whole tree is built
    // first and attached last, so every Awake sees the complete copy. If any component cannot be cloned,
    // logs an error naming it and returns nullptr with nothing built.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

    // Marks the object and deactivates its subtree at once (OnDisable runs now); OnDestroy and freeing
    // happen at the end of the frame. Null or already-destroyed objects are ignored. Safe inside any hook.
    void Destroy(GameObject* object);
    // Same, for one component: it stops at once and is removed from its object at the end of the frame.
    void Destroy(Component* component);

    // First component of type T in creation order on an active object (or any object when asked),
    // destroyed ones skipped. A linear search: for start-up look-ups, not for every frame.
    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : m_components) {
            if (Eligible(*component, includeInactive)) {
                if (auto* typed = dynamic_cast<T*>(component)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : m_components) {
            if (Eligible(*component, includeInactive)) {
                if (auto* typed = dynamic_cast<T*>(component)) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    // Object by "Root/child/..." path, the first step naming a root (inactive objects included).
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] int RootCount() const { return static_cast<int>(m_roots.size()); }
    [[nodiscard]] GameObject& GetRoot(int index) const;
    // Components attached to objects of this scene that are not yet freed.
    [[nodiscard]] size_t ComponentCount() const { return m_components.size(); }

    // Switches to the scene of that name: every root not kept across loads is destroyed (deferred, as
    // Destroy). What the new scene contains is built by whoever asked for it.
    void LoadScene(std::string name);

    // --- frame steps, run by the engine in this order ----------------------------------------------------
    // Start of every component that became active and enabled and has not started yet.
    void RunStarts();
    // Update of every started, active and enabled component, in creation order.
    void RunUpdates();
    void RunLateUpdates();
    // OnDestroy and freeing of everything destroyed so far (repeats while OnDestroy destroys more).
    void FlushDestroys();
    void BroadcastApplicationFocus(bool focus);
    void BroadcastApplicationQuit();

private:
    friend class GameObject;
    friend class Transform;

    // Not destroyed, and on an active object unless inactive ones are wanted.
    static bool Eligible(const Component& component, bool includeInactive) {
        return includeInactive ? !component.IsDestroyed()
                               : !component.m_doomed && component.gameObject().ActiveInHierarchy();
    }
    GameObject& AdoptRoot(std::unique_ptr<GameObject> root);
    void Register(Component& component);
    void QueueStart(Component& component);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, std::string& failure);
    void RegisterTree(GameObject& root);
    void CallDestroyHooks(GameObject& root);
    void UnlinkTree(GameObject& root);
    void DropUnlinked();
    // Frees a doomed object; skipped when an ancestor is doomed too (it goes with that one).
    void FreeObject(GameObject& object);

    std::string m_name;
    Scene* m_previous = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    // Every component of the scene in creation order; entries leave only at FlushDestroys.
    std::vector<Component*> m_components;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_startBatch;
    // Scratch space of GameObject::RefreshHierarchy (kept to avoid allocating on every SetActive).
    std::vector<GameObject*> m_walk;
    std::vector<GameObject*> m_doomedObjects;
    std::vector<Component*> m_doomedComponents;
    std::vector<GameObject*> m_flushObjects;
    std::vector<Component*> m_flushComponents;
};

}  // namespace platform
