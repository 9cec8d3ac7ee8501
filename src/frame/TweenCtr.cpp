// Registering, replacing, removing and stopping keyed tweens.
#include "frame/TweenCtr.hpp"

#include "platform/core/Random.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Live registries by slot; a slot's generation changes when its registry goes, so a tween's callback
// that outlives its registry finds nothing. The callback carries only (slot, generation) and the tween:
// small enough for a std::function's own storage, so registering a tween allocates nothing.
struct Slot {
    TweenCtr* registry = nullptr;
    uint32_t generation = 0;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

}  // namespace

TweenCtr::TweenCtr() {
    std::vector<Slot>& slots = Slots();
    size_t free = 0;
    while (free < slots.size() && slots[free].registry != nullptr) {
        ++free;
    }
    if (free == slots.size()) {
        slots.emplace_back();
    }
    slots[free].registry = this;
    m_slot = static_cast<uint32_t>(free);
    m_generation = slots[free].generation;
}

TweenCtr::~TweenCtr() {
    Slot& slot = Slots()[m_slot];
    slot.registry = nullptr;
    ++slot.generation;
}

void TweenCtr::AddTween(const std::string& key, platform::Tween tweener) {
    const uint32_t at = m_slot;
    const uint32_t generation = m_generation;
    tweener.OnStepComplete([at, generation, tweener] {
        const Slot& slot = Slots()[at];
        if (slot.registry != nullptr && slot.generation == generation) {
            slot.registry->Remove(tweener);
        }
    });
    auto existing =
        std::find_if(m_tweens.begin(), m_tweens.end(), [&](const auto& entry) { return entry.first == key; });
    if (existing != m_tweens.end()) {
        platform::Tween old = existing->second;
        existing->second = tweener;
        // After the swap: the old tween's OnKill may touch this registry.
        old.Kill(false);
    } else {
        m_tweens.emplace_back(key, tweener);
    }
}

std::string TweenCtr::AddTween(platform::Tween tweener) {
    std::string key;
    do {
        key = std::to_string(platform::Random::Range(100000, 999999));
    } while (Contains(key));
    AddTween(key, tweener);
    return key;
}

void TweenCtr::Remove(const platform::Tween& tweener) {
    auto entry =
        std::find_if(m_tweens.begin(), m_tweens.end(), [&](const auto& e) { return e.second == tweener; });
    if (entry != m_tweens.end()) {
        m_tweens.erase(entry);
    }
}

void TweenCtr::Remove(std::string_view key) {
    auto entry =
        std::find_if(m_tweens.begin(), m_tweens.end(), [&](const auto& e) { return e.first == key; });
    if (entry != m_tweens.end()) {
        m_tweens.erase(entry);
    }
}

void TweenCtr::AllStop() {
    // Emptied first: a killed tween's OnKill may register new tweens, which stay. The registry keeps its
    // storage, and the list being stopped lives in storage kept from the last time, so a steady game
    // allocates nothing here (only a stop from inside a stop makes a list of its own).
    std::vector<std::pair<std::string, platform::Tween>> tweens;
    tweens.swap(m_stopping);
    tweens.assign(m_tweens.begin(), m_tweens.end());
    m_tweens.clear();
    for (const auto& entry : tweens) {
        entry.second.Kill(false);
    }
    tweens.clear();
    if (tweens.capacity() > m_stopping.capacity()) {
        m_stopping.swap(tweens);
    }
}

bool TweenCtr::Contains(std::string_view key) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& e) { return e.first == key; });
}

platform::Tween TweenCtr::Find(std::string_view key) const {
    auto entry =
        std::find_if(m_tweens.begin(), m_tweens.end(), [&](const auto& e) { return e.first == key; });
    return entry != m_tweens.end() ? entry->second : platform::Tween();
}
