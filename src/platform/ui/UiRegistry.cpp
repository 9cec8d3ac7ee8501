// UiRegistry: the sorted table of objects and their UI parts.
#include "platform/ui/UiRegistry.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace platform {
namespace {

using Entry = std::pair<const GameObject*, UiNode>;

// Keeps one UiNode per object in a single shared vector sorted by object address, which LowerBound
// searches for lookup, insertion and removal alike. Inserting or erasing can move the entries, so
// a node pointer or reference holds only until the next such change.
std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
}

std::vector<Entry>::iterator LowerBound(const GameObject* object) {
    auto& table = Table();
    return std::lower_bound(table.begin(), table.end(), object,
                            [](const Entry& entry, const GameObject* key) {
                                // std::less orders pointers to unrelated objects consistently,
                                // which a plain < does not promise.
                                return std::less<const GameObject*>()(entry.first, key);
                            });
}

}  // namespace

const UiNode* UiRegistry::Find(const GameObject* object) {
    return FindMutable(object);
}

UiNode* UiRegistry::FindMutable(const GameObject* object) {
    auto it = LowerBound(object);
    // The search may land on the next higher address, so the key is compared before it counts as
    // found.
    return it != Table().end() && it->first == object ? &it->second : nullptr;
}

UiNode& UiRegistry::Acquire(const GameObject& object) {
    auto it = LowerBound(&object);
    if (it != Table().end() && it->first == &object) {
        return it->second;
    }
    // Inserting at the lower bound keeps the table sorted.
    return Table().insert(it, Entry{&object, UiNode{}})->second;
}

void UiRegistry::Erase(const GameObject& object) {
    auto it = LowerBound(&object);
    if (it != Table().end() && it->first == &object) {
        Table().erase(it);
    }
}

void UiRegistry::ReportDuplicate(const GameObject& object) {
    Log::Warning("UI: '{}' carries two UI parts of one kind; only the first enabled one is used",
                 object.Name());
}

}  // namespace platform
