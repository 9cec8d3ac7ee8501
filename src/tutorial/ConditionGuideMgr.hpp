// ConditionGuideMgr: the one-time hints that wait for a condition (the chest hint).
#pragma once

#include "frame/Singleton.hpp"

#include <memory>
#include <vector>

class ConditionGuideItem;

class ConditionGuideMgr : public Singleton<ConditionGuideMgr> {
public:
    // The hints still waiting (borrowed from the owned list below).
    std::vector<ConditionGuideItem*> conditionGuides;

    ~ConditionGuideMgr();

    // Start-up: a GuideOpenChest, which joins the list unless its flag is stored.
    void Init();
    void Clear() {}
    // Every frame, from Launch, after the tutorial step: each waiting hint's Update, in list order (a
    // hint may leave the list from its own Update).
    void Update();

    void Add(ConditionGuideItem* item);
    void Remove(ConditionGuideItem* item);

private:
    friend class Singleton<ConditionGuideMgr>;
    ConditionGuideMgr();

    // Every hint made, kept for the whole run so a hint that ended inside its own Update stays valid.
    std::vector<std::unique_ptr<ConditionGuideItem>> m_made;
};
