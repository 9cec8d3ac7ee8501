// The per-frame steps of Scene: starts, updates, late updates and application events, in creation order.
#include "platform/core/Scene.hpp"

#include <utility>

#include "platform/core/ComponentHooks.hpp"

namespace platform {

void Scene::RunStarts() {
    // Components that become live during this step wait for the next frame's start step.
    m_startBatch.clear();
    std::swap(m_startBatch, m_startQueue);
    for (Component* component : m_startBatch) {
        component->m_queuedStart = false;
        if (component->m_live && !component->m_started) {
            component->m_started = true;
            ComponentHooks::Start(*component);
        }
    }
    m_startBatch.clear();
}

// Index loops below: hooks may add components (appended, not started, so skipped this frame).
void Scene::RunUpdates() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_live && component->m_started) {
            ComponentHooks::Update(*component);
        }
    }
}

void Scene::RunLateUpdates() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_live && component->m_started) {
            ComponentHooks::LateUpdate(*component);
        }
    }
}

void Scene::BroadcastApplicationFocus(bool focus) {
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->m_live) {
            ComponentHooks::OnApplicationFocus(*m_components[i], focus);
        }
    }
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->m_live) {
            ComponentHooks::OnApplicationQuit(*m_components[i]);
        }
    }
}

}  // namespace platform
