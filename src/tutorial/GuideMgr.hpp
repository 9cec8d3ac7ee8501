// GuideMgr: the queue of tutorial steps and the one that runs.
#pragma once

#include "frame/Singleton.hpp"

#include <memory>
#include <queue>
#include <string_view>
#include <vector>

class GuideStep;

// Runs once per installation: "HasGuide" is stored as 1 when the tutorial starts, so a run killed during
// it never shows it again. It walks the player through level 1, whose fixed board the steps rely on.
class GuideMgr : public Singleton<GuideMgr> {
public:
    static constexpr std::string_view HasGuideSave = "HasGuide";
    // Seconds after start-up before the tutorial takes over the input and opens its window.
    static constexpr float StartDelay = 0.2f;

    // Steps still to run; owned.
    std::queue<std::unique_ptr<GuideStep>> GuideOrder;
    // True when the tutorial was already started in an earlier run.
    bool HasGuide = false;
    // The running step, or nullptr. Owned by the list of started steps.
    GuideStep* CurStep = nullptr;

    ~GuideMgr();

    // Start-up: reads "HasGuide" (any stored value but the int 1 reads as not yet shown). Not yet shown,
    // on level 1: one more hint prop in the stock, the five steps queued, GuideStart, "HasGuide" = 1.
    // Not yet shown on a later level (the flag was lost but the progress was not): the steps could not
    // be followed on that board, so the flag is only stored.
    void Init();
    void Clear() {}

    // After StartDelay: the tutorial's input state, the main window and the guide window, NextStep.
    void GuideStart();
    // Resets the guide window and the input, ends the current step and starts the next; with none left
    // the tutorial ends (guide window closed, main window opened, the play input state).
    void NextStep();
    // Every frame, from Launch: the current step's Update.
    void Update();

private:
    friend class Singleton<GuideMgr>;
    GuideMgr();

    // Every step that has started, kept until the process ends (see GuideStep).
    std::vector<std::unique_ptr<GuideStep>> m_started;
};
