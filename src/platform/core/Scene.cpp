// Scene: object creation, look-up, scene loads and the deferred destroy flush.
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/ComponentHooks.hpp"
#include "platform/core/Log.hpp"

namespace platform {
namespace {

// Scenes alive, oldest first; the last one is Current().
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}

// OnDestroy may destroy more; a chain longer than this waits for the next frame's flush.
constexpr int kMaxFlushRounds = 16;

}  // namespace

Scene::Scene() {
    LiveScenes().push_back(this);
}

// Keep-across-loads roots are destroyed here too. The scene stays in the live list until the end,
// so hooks that run during teardown still find it through Current() if it is the newest.
Scene::~Scene() {
    for (int round = 0; round < kMaxFlushRounds && !m_roots.empty(); ++round) {
        // Index loop: OnDisable may create roots.
        for (size_t i = 0; i < m_roots.size(); ++i) {
            Destroy(m_roots[i].get());
        }
        FlushDestroys();
    }
    if (!m_roots.empty()) {
        Log::Error("Scene teardown: OnDestroy kept creating objects; freeing the rest without hooks");
        // The raw pointer lists are emptied before the roots are freed, so none of them is left
        // pointing at freed objects.
        m_components.clear();
        m_startQueue.clear();
        m_doomedObjects.clear();
        m_doomedComponents.clear();
        m_roots.clear();
    }
    auto& scenes = LiveScenes();
    // Removed by value rather than popped, because scenes may end in any order; Current() then
    // falls back to the newest one remaining.
    scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

Scene* Scene::Current() {
    auto& scenes = LiveScenes();
    return scenes.empty() ? nullptr : scenes.back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr) {
        assert(parent->gameObject().GetScene() == this &&
               "Scene::CreateObject: the parent belongs to another scene");
        return parent->gameObject().CreateChild(std::move(name));
    }
    return AdoptRoot(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
}

// The reference stays valid after the move, since only the owning pointer changes hands and the
// object itself stays put. The object joins m_roots before RefreshHierarchy, so whatever that
// triggers already finds it among the roots.
GameObject& Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    root->m_transform.m_parent = nullptr;
    m_roots.push_back(std::move(root));
    ref.RefreshHierarchy();
    return ref;
}

GameObject& Scene::GetRoot(int index) const {
    assert(index >= 0 && index < RootCount() && "Scene::GetRoot: index out of range");
    return *m_roots[static_cast<size_t>(index)];
}

// "A/B/C" splits into "A", matched against the roots, and "B/C", passed on to that root; without a
// slash the rest is empty. The first root with a matching name decides the result, even if a later
// root of the same name holds the path. A destroyed root still matches until the flush frees it.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : m_roots) {
        if (root->Name() == first) {
            return root->Find(rest);
        }
    }
    return nullptr;
}

void Scene::Register(Component& component) {
    m_components.push_back(&component);
}

// The flag is set but not tested here, so a second call for the same component would queue it
// twice.
void Scene::QueueStart(Component& component) {
    component.m_queuedStart = true;
    m_startQueue.push_back(&component);
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->m_doomed) {
        return;
    }
    if (object->GetScene() != this) {
        assert(false && "Scene::Destroy: the object belongs to another scene (or is a prototype)");
        return;
    }
    // Marked and queued before the refresh, so a hook run by the refresh that destroys the same
    // object again returns at the top and the queue holds it once. Descendants are not marked as
    // doomed here; they can still be queued on their own, which FlushDestroys sorts out.
    object->m_doomed = true;
    m_doomedObjects.push_back(object);
    object->RefreshHierarchy();
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->m_doomed) {
        return;
    }
    if (component->m_gameObject == nullptr || component->m_gameObject->GetScene() != this) {
        assert(false && "Scene::Destroy: the component is not on an object of this scene");
        return;
    }
    component->m_doomed = true;
    m_doomedComponents.push_back(component);
    component->m_gameObject->RefreshComponent(*component);
}

void Scene::LoadScene(std::string name) {
    m_name = std::move(name);
    // The size is read again on each pass because hooks run by Destroy may add roots; those are
    // destroyed as well unless they are marked to be kept.
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (!m_roots[i]->m_keepAcrossLoads) {
            Destroy(m_roots[i].get());
        }
    }
}

// Collects the tree breadth first, then calls the hooks, so parents come before children: A with
// children B and C, and D under B, gives A, B, C, D. Collecting first keeps the walk steady when a
// hook changes the hierarchy.
void Scene::CallDestroyHooks(GameObject& root) {
    std::vector<GameObject*> order{&root};
    for (size_t i = 0; i < order.size(); ++i) {
        for (const auto& child : order[i]->m_transform.m_children) {
            order.push_back(child.get());
        }
    }
    for (GameObject* object : order) {
        for (size_t c = 0; c < object->m_components.size(); ++c) {
            Component& component = *object->m_components[c];
            // A component that never awoke gets no OnDestroy. The flag is set before the call and
            // keeps it to one, even when an object and its ancestor are both doomed and this
            // component is reached twice.
            if (component.m_awoken && !component.m_destroyCalled) {
                component.m_destroyCalled = true;
                ComponentHooks::OnDestroy(component);
            }
        }
    }
}

void Scene::UnlinkTree(GameObject& root) {
    root.m_freeing = true;
    for (const auto& component : root.m_components) {
        component->m_unlinked = true;
    }
    for (const auto& child : root.m_transform.m_children) {
        UnlinkTree(*child);
    }
}

// Must run after the marking and before anything is freed, since the tests read flags inside the
// objects themselves. The doomed lists are filtered too: by now they hold what this round's hooks
// queued, and an entry inside a tree about to be freed would dangle in the next round. remove_if
// keeps the remaining components in creation order.
void Scene::DropUnlinked() {
    auto unlinked = [](const Component* component) { return component->m_unlinked; };
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(), unlinked),
                       m_components.end());
    m_startQueue.erase(std::remove_if(m_startQueue.begin(), m_startQueue.end(), unlinked),
                       m_startQueue.end());
    m_doomedComponents.erase(std::remove_if(m_doomedComponents.begin(), m_doomedComponents.end(), unlinked),
                             m_doomedComponents.end());
    m_doomedObjects.erase(std::remove_if(m_doomedObjects.begin(), m_doomedObjects.end(),
                                         [](const GameObject* object) { return object->m_freeing; }),
                          m_doomedObjects.end());
}

void Scene::FreeObject(GameObject& object) {
    auto& owners = object.m_transform.OwnerList();
    auto slot =
        std::find_if(owners.begin(), owners.end(), [&](const auto& entry) { return entry.get() == &object; });
    assert(slot != owners.end() && "Scene: a destroyed object is missing from its owner's list");
    // Move it out first so that its destructor never runs while it still sits in the list.
    std::unique_ptr<GameObject> owned = std::move(*slot);
    owners.erase(slot);
    owned.reset();
}

void Scene::FlushDestroys() {
    // Reused buffers; the flush never runs inside itself (hooks may only queue more destroys).
    std::vector<GameObject*>& objects = m_flushObjects;
    std::vector<Component*>& components = m_flushComponents;
    for (int round = 0; round < kMaxFlushRounds && (!m_doomedObjects.empty() || !m_doomedComponents.empty());
         ++round) {
        // Clearing before the swap hands empty vectors to the queues, so destroys made by hooks
        // collect there, apart from the batch being walked.
        objects.clear();
        components.clear();
        objects.swap(m_doomedObjects);
        components.swap(m_doomedComponents);

        // Hooks first, while everything is still whole. They may destroy more: that waits for the next round.
        for (GameObject* object : objects) {
            CallDestroyHooks(*object);
        }
        for (Component* component : components) {
            if (component->m_awoken && !component->m_destroyCalled) {
                component->m_destroyCalled = true;
                ComponentHooks::OnDestroy(*component);
            }
        }

        for (GameObject* object : objects) {
            UnlinkTree(*object);
        }
        // UnlinkTree reaches only components on doomed objects; those destroyed singly need their
        // mark here.
        for (Component* component : components) {
            component->m_unlinked = true;
        }
        DropUnlinked();

        // Single components go first, and only those whose object is not going anyway.
        for (Component* component : components) {
            GameObject& owner = *component->m_gameObject;
            if (owner.m_freeing) {
                continue;
            }
            auto& list = owner.m_components;
            // Erasing the owning entry frees the component.
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const auto& entry) { return entry.get() == component; }));
        }
        // Only the top of each doomed chain is freed (it takes its subtree along); pick them all out
        // before freeing any, since a freed ancestor takes its doomed descendants' memory with it.
        auto tops = std::partition(objects.begin(), objects.end(), [](const GameObject* object) {
            const Transform* parent = object->transform().Parent();
            return parent == nullptr || !parent->gameObject().m_freeing;
        });
        objects.erase(tops, objects.end());
        for (GameObject* object : objects) {
            FreeObject(*object);
        }
    }
}

}  // namespace platform
