// ConditionGuideMgr and the conditional hints: the list, the flag and the chest hint.
#include "tutorial/ConditionGuideMgr.hpp"

#include "economy/ChestMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tutorial/ConditionGuideItem.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/GoldItemWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainChestProxy.hpp"
#include "ui/main/MainWindow.hpp"

#include <algorithm>

// Makes the one-time hints, steps the waiting ones each frame and drops each for good once it has
// done its job. Init creates the chest hint, whose own Init puts it on the list only while its
// flag is unset; Update then drives it until End stores the flag and takes it off. The chest hint
// has two phases split by NowCanOpen: wait for the right moment and show the hand, then wait for
// the chest window.
ConditionGuideMgr::ConditionGuideMgr() = default;
ConditionGuideMgr::~ConditionGuideMgr() = default;

void ConditionGuideMgr::Init() {
    // Empties only the waiting list; a hint made by an earlier Init stays owned by m_made but is
    // no longer stepped.
    conditionGuides.clear();
    m_made.push_back(std::make_unique<GuideOpenChest>());
    m_made.back()->Init();
}

void ConditionGuideMgr::Update() {
    for (size_t i = 0; i < conditionGuides.size(); ++i) {
        ConditionGuideItem* item = conditionGuides[i];
        item->Update();
        // With A and B waiting, A ends at i = 0 and B moves to index 0; --i wraps the unsigned
        // index and ++i brings it back to 0, so B still runs this frame. If the last hint leaves,
        // the bounds check fails and the loop ends.
        if (i < conditionGuides.size() && conditionGuides[i] != item) {
            --i;  // it left the list: the next one moved into its place
        }
    }
}

void ConditionGuideMgr::Add(ConditionGuideItem* item) {
    conditionGuides.push_back(item);
}

void ConditionGuideMgr::Remove(ConditionGuideItem* item) {
    conditionGuides.erase(std::remove(conditionGuides.begin(), conditionGuides.end(), item),
                          conditionGuides.end());
}

void ConditionGuideItem::Init() {
    if (LocalSave::GetBool(key, false)) {
        return;
    }
    DOInit();
    ConditionGuideMgr::Instance().Add(this);
}

void ConditionGuideItem::End() {
    LocalSave::SetBool(key, true);
    DOEnd();
    ConditionGuideMgr::Instance().Remove(this);
}

void GuideOpenChest::Update() {
    if (!NowCanOpen) {
        // Only on the main screen, with the tutorial done: in a level the chest button is out of view and
        // the dim layer would cover the board.
        if (GameStateMgr::Instance().curState != GameState::Main || GuideMgr::Instance().CurStep != nullptr ||
            !ChestMgr::Instance().CanOpen()) {
            return;
        }
        MainWindow* main = MainWindow::Instance();
        platform::Button* chest = main != nullptr && main->hasOpen && main->mainChestProxy
                                      ? main->mainChestProxy->btnChest
                                      : nullptr;
        auto* rect = chest != nullptr ? chest->gameObject().GetComponent<platform::RectTransform>() : nullptr;
        GuideWindow* guide = GuideWindow::Instance();
        // NowCanOpen is still false here, so a missing button or window only means another try
        // next frame.
        if (rect == nullptr || guide == nullptr) {
            return;
        }
        WindowMgr::Instance().OpenWindow<GuideWindow>();
        NowCanOpen = true;
        guide->KeepUIGuide(*rect, glm::vec2(0.0f, -60.0f));
        return;
    }
    GoldItemWindow* chestWindow = GoldItemWindow::Instance();
    if (chestWindow != nullptr && chestWindow->gameObject().ActiveSelf()) {
        if (GuideWindow* guide = GuideWindow::Instance()) {
            guide->ReInitWindowView();
        }
        WindowMgr::Instance().CloseWindow<GuideWindow>();
        // The flag is stored only now, so a hint that was shown but not followed returns on the
        // next start.
        End();
    }
}
