// TweenHelper: a list of running tween sequences that its owner can kill all at once.
#pragma once

#include "platform/core/Lifetime.hpp"
#include "platform/tween/Sequence.hpp"

#include <cstddef>
#include <vector>

// A hosted sequence leaves the list when it reaches its end or is killed. Destroying the helper leaves
// its sequences running. Main thread only.
class TweenHelper {
public:
    // A process-wide list, made on first use.
    static TweenHelper& Instance();

    TweenHelper() = default;
    TweenHelper(const TweenHelper&) = delete;
    TweenHelper& operator=(const TweenHelper&) = delete;

    // Appends a final callback that takes the sequence off the list, sets its OnKill (replacing one set
    // before) to do the same, and lists it. Call it while the sequence is still being built (before the
    // frame's tween phase first steps it).
    void HostSequence(platform::Sequence sequence);
    // Kills (without completing) every listed sequence and empties the list.
    void StopAll();

    [[nodiscard]] size_t Count() const { return m_sequences.size(); }

private:
    void Remove(const platform::Sequence& sequence);

    std::vector<platform::Sequence> m_sequences;
    platform::Lifetime m_lifetime;
};
