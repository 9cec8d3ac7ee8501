// ComponentRegistry: the name-to-factory table.
#include "platform/resources/ComponentRegistry.hpp"

#include "platform/core/Log.hpp"

namespace platform {

// Factories sit in one sorted map keyed by type name, which Add fills, Find looks into and Names
// lists in order. The global registry is built on first use.
ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string name, Factory factory) {
    auto [slot, added] = m_factories.insert_or_assign(std::move(name), std::move(factory));
    if (!added) {
        // Read through the slot because name may have been moved from.
        Log::Warning("ComponentRegistry: component type '{0}' registered again; the later factory wins",
                     slot->first);
    }
}

void ComponentRegistry::Remove(std::string_view name) {
    auto found = m_factories.find(name);
    if (found != m_factories.end()) {
        m_factories.erase(found);
    }
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) const {
    auto found = m_factories.find(name);
    // Points into the map: adding or removing other names leaves it valid, removing this one does
    // not.
    return found != m_factories.end() ? &found->second : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_factories.size());
    for (const auto& entry : m_factories) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace platform
