// Registering, replacing, removing and stopping keyed tweens.
#include "frame/TweenCtr.hpp"

#include "platform/core/Random.hpp"

#include <algorithm>

void TweenCtr::AddTween(const std::string& key, platform::Tween tweener) {
    platform::LifeWatch life = m_lifetime.Watch();
    tweener.OnStepComplete([this, life, tweener] {
        if (!life.expired()) {
            Remove(tweener);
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
    // Emptied first: a killed tween's OnKill may register new tweens, which stay.
    std::vector<std::pair<std::string, platform::Tween>> tweens;
    tweens.swap(m_tweens);
    for (const auto& entry : tweens) {
        entry.second.Kill(false);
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
