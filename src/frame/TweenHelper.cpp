// Hosting and stopping tween sequences.
#include "frame/TweenHelper.hpp"

#include <algorithm>

// Keeps hosted sequences in one list for a joint stop, while each sequence takes itself off
// through callbacks that check the helper's lifetime.
TweenHelper& TweenHelper::Instance() {
    static TweenHelper instance;
    return instance;
}

void TweenHelper::HostSequence(platform::Sequence sequence) {
    platform::LifeWatch life = m_lifetime.Watch();
    auto remove = [this, life, sequence] {
        // A sequence can outlive the helper; this must not be used then.
        if (!life.expired()) {
            Remove(sequence);
        }
    };
    sequence.AppendCallback(remove);
    sequence.OnKill(remove);
    m_sequences.push_back(sequence);
}

void TweenHelper::StopAll() {
    // Emptied before the kills, whose OnKill calls Remove and would otherwise erase from the
    // vector being iterated.
    std::vector<platform::Sequence> sequences;
    sequences.swap(m_sequences);
    for (const auto& sequence : sequences) {
        sequence.Kill(false);
    }
}

void TweenHelper::Remove(const platform::Sequence& sequence) {
    auto entry = std::find(m_sequences.begin(), m_sequences.end(), sequence);
    // Finding nothing is normal: the end callback or StopAll may have taken the entry off already.
    if (entry != m_sequences.end()) {
        m_sequences.erase(entry);
    }
}
