// LiveList: the renderers that are active and enabled right now, kept by their own OnEnable/OnDisable so
// the renderer never searches the scene.
#pragma once

#include <cassert>
#include <vector>

namespace platform {

// T keeps its slot index in `int m_liveIndex` (initialised to -1). Order is not kept (swap-remove):
// drawing sorts what needs sorting.
template <typename T>
class LiveList {
public:
    static void Add(T* item) {
        assert(item->m_liveIndex < 0 && "LiveList::Add: already listed");
        item->m_liveIndex = static_cast<int>(Items().size());
        Items().push_back(item);
    }
    static void Remove(T* item) {
        if (item->m_liveIndex < 0) {
            return;
        }
        auto& items = Items();
        auto index = static_cast<size_t>(item->m_liveIndex);
        items[index] = items.back();
        items[index]->m_liveIndex = static_cast<int>(index);
        items.pop_back();
        item->m_liveIndex = -1;
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace platform
