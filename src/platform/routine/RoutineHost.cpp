// The routine host component and the list of hosts the routine phase walks.
#include "platform/routine/RoutineHost.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

namespace platform {
namespace {

struct HostList {
    std::vector<RoutineHost*> hosts;  // creation order; nullptr where a host went during a step
    bool stepping = false;
    bool hasGaps = false;
};

HostList& Hosts() {
    static HostList list;
    return list;
}

}  // namespace

RoutineHost::RoutineHost() {
    Hosts().hosts.push_back(this);
}

RoutineHost::~RoutineHost() {
    HostList& list = Hosts();
    auto at = std::find(list.hosts.begin(), list.hosts.end(), this);
    if (at != list.hosts.end()) {
        if (list.stepping) {
            *at = nullptr;
            list.hasGaps = true;
        } else {
            list.hosts.erase(at);
        }
    }
}

std::unique_ptr<Component> RoutineHost::Clone() const {
    auto copy = std::make_unique<RoutineHost>();
    copy->SetEnabled(enabled());
    return copy;
}

void RoutineHost::OnDisable() {
    if (IsDestroyed()) {
        m_runner.StopAll();
    }
}

void RoutineHost::OnDestroy() {
    m_runner.StopAll();
}

void StepAllRoutines() {
    HostList& list = Hosts();
    assert(!list.stepping && "StepAllRoutines called from inside a routine");
    list.stepping = true;
    // Hosts made during this step have only routines that began this frame: nothing to resume yet.
    const size_t count = list.hosts.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineHost* host = list.hosts[i];
        if (host != nullptr && host->IsActiveAndEnabled()) {
            host->m_runner.Step();
        }
    }
    list.stepping = false;
    if (list.hasGaps) {
        list.hasGaps = false;
        list.hosts.erase(std::remove(list.hosts.begin(), list.hosts.end(), nullptr), list.hosts.end());
    }
}

}  // namespace platform
