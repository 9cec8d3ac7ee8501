// ConditionGuideItem: a one-time hint that waits for a condition, remembered by its preferences flag.
#pragma once

#include <string>

// Init: nothing when the flag under key is set; otherwise DOInit and join ConditionGuideMgr's list.
// End: store the flag, DOEnd, leave the list. Update runs every frame while it is in the list.
class ConditionGuideItem {
public:
    virtual ~ConditionGuideItem() = default;

    // Its preferences flag (a bool).
    std::string key;

    void Init();
    void End();

    virtual void DOInit() {}
    virtual void Update() {}
    virtual void DOEnd() {}
};

// The hint that points at the chest button the first time a chest can be opened on the main screen.
class GuideOpenChest : public ConditionGuideItem {
public:
    static constexpr const char* Key = "GuideOpenChest";

    // The hand is on the chest button.
    bool NowCanOpen = false;

    GuideOpenChest() { key = Key; }

    // Waits for a chest to open while the main screen shows and no tutorial step runs, then opens the
    // guide window with the hand on the chest; once the chest window shows, closes it and ends for good.
    void Update() override;
};
