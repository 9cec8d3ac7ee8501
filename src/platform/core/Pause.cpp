// Pause: the set of holders and the time scale it stands in for.
#include "platform/core/Pause.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Time.hpp"

namespace platform {
namespace {

// savedScale means something only while holders is not empty: the first Hold writes it and the
// last Release reads it.
struct PauseState {
    std::vector<std::string> holders;
    float savedScale = 1.0f;
};

PauseState& State() {
    static PauseState state;
    return state;
}

}  // namespace

void Pause::Hold(std::string_view holder) {
    PauseState& state = State();
    // A repeated Hold adds no second entry, so a single Release is enough to end that name's hold.
    if (IsHeldBy(holder)) {
        return;
    }
    // Only the first hold saves the scale. With the scale at 0.5, a second holder saving again
    // would store 0, and the last Release would leave time stopped.
    if (state.holders.empty()) {
        state.savedScale = Time::TimeScale();
        Time::SetTimeScale(0.0f);
    }
    state.holders.emplace_back(holder);
}

void Pause::Release(std::string_view holder) {
    PauseState& state = State();
    auto found = std::find(state.holders.begin(), state.holders.end(), holder);
    if (found == state.holders.end()) {
        return;
    }
    state.holders.erase(found);
    if (state.holders.empty()) {
        Time::SetTimeScale(state.savedScale);
    }
}

bool Pause::IsHeld() {
    return !State().holders.empty();
}

bool Pause::IsHeldBy(std::string_view holder) {
    const auto& holders = State().holders;
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

void Pause::Reset() {
    State().holders.clear();
    State().savedScale = 1.0f;
}

}  // namespace platform
