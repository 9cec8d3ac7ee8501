// GuideMgr: the queue of tutorial steps and the one that runs.
#pragma once

#include "frame/Singleton.hpp"

#include <memory>
#include <queue>
#include <string_view>

class GuideStep;

// The guided first level is not run yet: Init queues nothing, so there is never a current step, and
// the board's touches go through the in-level input state.
class GuideMgr : public Singleton<GuideMgr> {
public:
    static constexpr std::string_view HasGuideSave = "HasGuide";

    // Steps still to run; owned.
    std::queue<std::unique_ptr<GuideStep>> GuideOrder;
    // True when the tutorial was already started in an earlier run.
    bool HasGuide = false;
    // The running step, or nullptr.
    std::unique_ptr<GuideStep> CurStep;

    ~GuideMgr();

    // Start-up: nothing for now.
    void Init() {}
    void Clear() {}

private:
    friend class Singleton<GuideMgr>;
    GuideMgr();
};
