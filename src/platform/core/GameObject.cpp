// GameObject: components, child creation and look-up, and activation with its hooks.
#include "platform/core/GameObject.hpp"

#include <cassert>

#include "platform/core/ComponentHooks.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

GameObject::GameObject(std::string name, Scene* scene) : m_name(std::move(name)), m_scene(scene) {}

GameObject::~GameObject() {
    // Children first (they hold pointers to this transform), then the components.
    m_transform.m_children.clear();
    m_components.clear();
}

std::unique_ptr<GameObject> GameObject::NewPrototype(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component != nullptr && "GameObject::AddComponent: null component");
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component->m_gameObject == nullptr &&
           "GameObject::AddComponent: the component has an owner already");
    assert(!m_doomed && "GameObject::AddComponent: the object is being destroyed");
    Component& ref = *component;
    ref.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_scene != nullptr) {
        m_scene->Register(ref);
    }
    RefreshComponent(ref);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshHierarchy();
}

bool GameObject::IsDestroyed() const {
    for (const GameObject* at = this; at != nullptr;
         at = at->m_transform.Parent() != nullptr ? &at->m_transform.Parent()->gameObject() : nullptr) {
        if (at->m_doomed) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* found = m_transform.Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    assert(!m_doomed && "GameObject::CreateChild: the object is being destroyed");
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), m_scene));
    GameObject& ref = *child;
    child->m_transform.m_parent = &m_transform;
    m_transform.m_children.push_back(std::move(child));
    ref.m_activeInHierarchy = ref.ComputeActiveInHierarchy();
    return ref;
}

bool GameObject::ComputeActiveInHierarchy() const {
    if (m_scene == nullptr || !m_activeSelf || m_doomed) {
        return false;
    }
    const Transform* parent = m_transform.Parent();
    return parent == nullptr || parent->gameObject().m_activeInHierarchy;
}

void GameObject::RefreshHierarchy() {
    if (ComputeActiveInHierarchy() == m_activeInHierarchy) {
        return;
    }
    // Hooks may reparent, activate or destroy anything, so walk a snapshot taken before any hook runs;
    // each object reads its state from its parent as it is now. Parents come before children, and
    // nothing is freed mid-frame, so every pointer in the snapshot stays valid. The snapshot lives in
    // the scene's reused buffer: a nested call (from a hook) appends its own beyond ours and trims
    // back to where it began, so indices, not iterators, are kept.
    std::vector<GameObject*>& order = m_scene->m_walk;
    const size_t begin = order.size();
    order.push_back(this);
    for (size_t i = begin; i < order.size(); ++i) {
        for (const auto& child : order[i]->m_transform.m_children) {
            order.push_back(child.get());
        }
    }
    const size_t end = order.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject* object = order[i];
        bool active = object->ComputeActiveInHierarchy();
        if (active == object->m_activeInHierarchy) {
            continue;
        }
        object->m_activeInHierarchy = active;
        // Index loop: hooks may add components to this very object.
        for (size_t c = 0; c < object->m_components.size(); ++c) {
            object->RefreshComponent(*object->m_components[c]);
        }
    }
    order.resize(begin);
}

void GameObject::RefreshComponent(Component& component) {
    if (!component.m_awoken && m_activeInHierarchy && !component.m_doomed) {
        component.m_awoken = true;
        ComponentHooks::Awake(component);
    }
    // Awake may have changed anything: read the state again.
    bool live = component.m_awoken && component.m_enabled && !component.m_doomed && m_activeInHierarchy;
    if (live == component.m_live) {
        return;
    }
    component.m_live = live;
    if (live) {
        if (!component.m_started && !component.m_queuedStart) {
            m_scene->QueueStart(component);
        }
        ComponentHooks::OnEnable(component);
    } else {
        ComponentHooks::OnDisable(component);
    }
}

}  // namespace platform
