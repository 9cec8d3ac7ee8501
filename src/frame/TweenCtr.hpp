// TweenCtr: a registry of running tweens under string keys, so that a view can replace or stop them all at
// once.
#pragma once

#include "platform/tween/Tween.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Owned by the view that uses it (the truck keeps one). A registered tween leaves the registry when it
// completes a loop or ends; killing is explicit (AddTween over a key, AllStop). Destroying the registry
// leaves its tweens running. Main thread only.
class TweenCtr {
public:
    TweenCtr();
    ~TweenCtr();
    TweenCtr(const TweenCtr&) = delete;
    TweenCtr& operator=(const TweenCtr&) = delete;

    // Kills (without completing) the tween registered under key, if any, and registers this one there.
    // Sets the tween's OnStepComplete (replacing one set before) to remove it from the registry.
    void AddTween(const std::string& key, platform::Tween tweener);
    // The same under a fresh random key: the decimal text of an integer in [100000, 999999) not in use.
    // Returns the key.
    std::string AddTween(platform::Tween tweener);
    // Removes the first entry holding this tween (it keeps running).
    void Remove(const platform::Tween& tweener);
    // Removes the entry of key (its tween keeps running).
    void Remove(std::string_view key);
    // Kills (without completing) every registered tween and empties the registry.
    void AllStop();

    [[nodiscard]] bool Contains(std::string_view key) const;
    // The tween under key; an empty handle when there is none.
    [[nodiscard]] platform::Tween Find(std::string_view key) const;
    [[nodiscard]] size_t Count() const { return m_tweens.size(); }

private:
    // In registration order, as the game's dictionary enumerates.
    std::vector<std::pair<std::string, platform::Tween>> m_tweens;
    // Storage for AllStop's list, kept between calls.
    std::vector<std::pair<std::string, platform::Tween>> m_stopping;
    // Where this registry is listed for its tweens' callbacks (see TweenCtr.cpp).
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};
