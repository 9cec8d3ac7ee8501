// PlateView: binding, redraws with the lock badge, input colliders, box packing and the rewarded unlock.
#include "scene/PlateView.hpp"

#include "platform/core/BlockPool.hpp"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <string>

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/ClickDataProxy.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/PlateDropArea.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/Plate.hpp"
#include "scene/BoxView.hpp"
#include "scene/SceneMgr.hpp"
#include "scene/ZoomMgr.hpp"

namespace {

// Keeps one plate's scene objects in line with its model plate: fruits, lock badge and colliders,
// plus the box packed on it. SetPosAndObjData must bind a plate object first; after that Refresh
// redraws the fruits and passes the unlock counter to ShowLocked or ShowUnlocked. LogUnlockTime
// remembers the last counter shown, which lets a redraw tell a change from a repeat. Tweens,
// delayed calls and button clicks can run after their objects have gone, so they carry life
// watches and test them before use.
constexpr std::string_view kLockTemplate = "Locked";
constexpr std::string_view kBurstPath = "Particles";
constexpr std::string_view kBurstName = "Effect_Upgrade";
constexpr std::string_view kBoxTemplate = "Box";
constexpr std::string_view kBoxState = "Box";
constexpr std::string_view kUnlockAdName = "UnlockPlateLock";
constexpr float kBurstSeconds = 2.0f;
constexpr float kBadgeShrinkSeconds = 0.5f;
constexpr float kBadgePulseSeconds = 0.2f;
constexpr float kBadgePulseScale = 1.1f;

// The watch is tested before the pointer is followed, because a pointer to a freed object is still
// non-null; the order of the three tests matters.
bool Alive(const platform::GameObject* object, const platform::LifeWatch& watch) {
    return object != nullptr && !watch.expired() && !object->IsDestroyed();
}

// The unlock burst where the badge stands, back to the pool two seconds later.
void PlayBurst(glm::vec3 position) {
    platform::GameObject* burst = ObjectPool::Instance().Get(kBurstPath, kBurstName, false);
    if (burst == nullptr) {
        return;
    }
    burst->transform().SetPosition(position);
    // The burst can be destroyed during the wait, so the callback carries a watch beside the raw
    // pointer and skips the recycling if it has expired.
    ToolMgr::Instance().DelayCallBack(
        [burst, watch = burst->Watch()] {
            if (Alive(burst, watch)) {
                ObjectPool::Instance().Recycle(*burst, false);
            }
        },
        kBurstSeconds);
}

}  // namespace

PlateView::PlateView() = default;

// Stops the pending hand-over and the badge's shrink, whose callbacks both hold a raw pointer to
// this view.
PlateView::~PlateView() {
    BoxDelayRoutine.Stop();
    lockObjTweener.Kill(false);
}

platform::GameObject* PlateView::Obj() const {
    return Alive(PlateObj, m_plateWatch) ? PlateObj : nullptr;
}

platform::GameObject* PlateView::LockObj() const {
    return Alive(lockObj, m_lockWatch) ? lockObj : nullptr;
}

void PlateView::SetPosAndObjData(platform::GameObject& plateObj, int32_t plateIndex) {
    platform::Transform* fruitPos = plateObj.transform().Find(FruitPosName);
    int childCount = fruitPos != nullptr ? fruitPos->ChildCount() : 0;
    // A missing holder counts as 0 children and is refused too. The return comes before any member
    // is written, so a view bound earlier keeps its old binding.
    if (childCount != SlotCount) {
        platform::Log::Error(fmt::format("数量不对 ChildenCount；{0}", childCount));
        return;
    }
    FruitsPos = fruitPos;
    PlateObj = &plateObj;
    m_plateWatch = plateObj.Watch();
    colliders.clear();
    m_colliderWatches.clear();
    for (platform::Collider* collider : plateObj.GetComponentsInChildren<platform::Collider>()) {
        // Colliders that are off at this moment are not recorded, and StartAllInteraction will not
        // turn them on later. Bind while the plate's input is enabled. The two lists grow
        // together, so an index means the same collider in both.
        if (collider->enabled()) {
            colliders.push_back(collider);
            m_colliderWatches.push_back(collider->Watch());
        }
    }
    if (auto* area = plateObj.GetComponent<PlateDropArea>()) {
        area->PlateIndex = plateIndex;
    }
    for (int s = 0; s < SlotCount; ++s) {
        Poses[static_cast<size_t>(s)] = fruitPos->GetChild(s);
        if (auto* proxy = fruitPos->GetChild(s)->gameObject().GetComponent<ClickDataProxy>()) {
            proxy->PlateIndex = plateIndex;
        }
    }
}

void PlateView::Refresh(const Plate& plate, int32_t plateIndex) {
    // Set before the lock state is drawn, because ShowLocked picks the badge's anchor by index.
    index = plateIndex;
    for (size_t s = 0; s < FruitViews.size(); ++s) {
        // Poses holds raw pointers into the plate object, so they are used only while Obj() says
        // that object is alive.
        if (Poses[s] != nullptr && Obj() != nullptr) {
            FruitViews[s].ChangeModel(plate.Fruits[s], *Poses[s]);
        } else {
            FruitViews[s].Clear();
        }
    }
    int32_t counter = plate.UnlockTime();
    if (counter <= 0) {
        ShowUnlocked();
    } else {
        ShowLocked(counter);
    }
}

void PlateView::ShowUnlocked() {
    if (platform::GameObject* badge = LockObj()) {
        // A counter above 0 was on show until now, so this is the moment of unlocking. Going from
        // 1 to 0 plays the sound and burst once; LogUnlockTime is then zeroed below, and a further
        // redraw at 0 stays quiet.
        if (LogUnlockTime > 0) {
            SoundMgr::Instance().PlaySound(SoundName::Unlock);
            PlayBurst(badge->transform().Position());
        }
        // A second redraw while the badge shrinks must not start a second shrink: both would return the
        // badge to the pool, and the pool would then hand one object out twice.
        lockObjTweener.Kill(false);
        platform::LifeWatch self = m_lifetime.Watch();
        // The completion has two guards: the badge's watch covers giving it back, and the view's
        // own watch covers the writes to lockObj and m_lockWatch.
        lockObjTweener = platform::TweenScale(badge->transform(), 0.0f, kBadgeShrinkSeconds)
                             .OnComplete([this, self, badge, watch = badge->Watch()] {
                                 if (Alive(badge, watch)) {
                                     // The shrink ends at scale 0, so without this the pool would
                                     // hold an invisible badge.
                                     badge->transform().SetLocalScale(glm::vec3(1.0f));
                                     ObjectPool::Instance().Recycle(*badge, false);
                                 }
                                 // The members are cleared if they still name this badge; one put
                                 // up since then keeps its place.
                                 if (!self.expired() && lockObj == badge) {
                                     lockObj = nullptr;
                                     m_lockWatch = {};
                                 }
                             });
    }
    StartAllInteraction();
    if (LogUnlockTime > 0) {
        LogUnlockTime = 0;
    }
}

void PlateView::ShowLocked(int32_t counter) {
    platform::GameObject* badge = LockObj();
    // Pulses on a real decrease of a badge already on show: 3 to 2 does, 3 to 3 does not, and the
    // first showing has no badge to pulse. The comparison must come before LogUnlockTime is
    // overwritten.
    if (badge != nullptr && counter < LogUnlockTime) {
        SoundMgr::Instance().PlaySound(SoundName::Unlock);
        ZoomMgr::Instance().Zoom(badge->transform(), kBadgePulseSeconds, 1.0f, kBadgePulseScale, 1.0f);
    }
    LogUnlockTime = counter;
    StopAllInteraction();
    if (badge == nullptr) {
        std::vector<platform::Transform*>& anchors = SceneMgr::Instance().Lock;
        platform::Transform* anchor = nullptr;
        // Board plates use the scene's lock anchor of the same index. With index -1, or past the
        // end of the list, the badge hangs on the plate object itself.
        if (index >= 0 && static_cast<size_t>(index) < anchors.size()) {
            anchor = anchors[static_cast<size_t>(index)];
        } else if (platform::GameObject* plateObj = Obj()) {
            anchor = &plateObj->transform();
        }
        badge = ObjectPool::Instance().Get(kLockTemplate, anchor, false);
        // The plate is already blocked and its counter stored by now, so it stays locked without a
        // badge, and the next redraw tries to get one again.
        if (badge == nullptr) {
            return;
        }
        badge->transform().SetParent(anchor, true);
        badge->transform().SetLocalPosition(glm::vec3(0.0f));
        badge->transform().SetLocalScale(glm::vec3(1.0f));
        badge->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        lockObj = badge;
        m_lockWatch = badge->Watch();
        if (auto* button = badge->GetComponentInChildren<platform::Button>(true)) {
            // A pooled badge can still carry the listener of the plate that used it before; left
            // in place, one click would reach two plates.
            button->onClick.RemoveAllListeners();
            platform::LifeWatch self = m_lifetime.Watch();
            button->onClick.AddListener([this, self] {
                if (!self.expired()) {
                    SeeAD();
                }
            });
        }
    }
    // Reached for new and reused badges alike, so the number follows the counter on each redraw
    // that has a badge.
    if (platform::Transform* label = badge->transform().Find("Text")) {
        if (auto* text = label->gameObject().GetComponent<platform::Text>()) {
            text->SetText(std::to_string(counter));
        }
    }
}

void PlateView::Box(int32_t fruitType, int32_t coins) {
    platform::GameObject* plateObj = Obj();
    if (plateObj == nullptr) {
        return;
    }
    platform::GameObject* box = ObjectPool::Instance().Get(kBoxTemplate, false);
    if (box == nullptr) {
        return;
    }
    box->transform().SetPosition(plateObj->transform().Position());
    float length =
        ToolMgr::Instance().PlayAnimation(box->GetComponentInChildren<platform::Animator>(), kBoxState);
    // One per box made: from the block pool, like the routines that animate it.
    boxViewNow = std::allocate_shared<BoxView>(platform::PoolAllocator<BoxView>(), *box, coins);
    boxViewNow->RefreshFruitModel(fruitType);
    // Each hand-over clears the routine handle only if it is still its own: a second box packed here
    // within the first one's animation has replaced it.
    uint64_t ticket = ++m_boxTicket;
    platform::LifeWatch self = m_lifetime.Watch();
    BoxDelayRoutine = ToolMgr::Instance().DelayCallBack(
        [this, self, ticket, packed = boxViewNow] {
            SoundMgr::Instance().PlaySound(SoundName::Box);
            SceneMgr::Instance().AddBoxView(packed);
            if (!self.expired() && ticket == m_boxTicket) {
                BoxDelayRoutine = {};
            }
        },
        length);
}

void PlateView::StopInteraction(int slot) {
    // Relies on the recorded order, where indices 0 to 3 are the slots. An unbound view has an
    // empty list, so the call does nothing.
    if (slot >= 0 && static_cast<size_t>(slot) < colliders.size() &&
        !m_colliderWatches[static_cast<size_t>(slot)].expired()) {
        colliders[static_cast<size_t>(slot)]->SetEnabled(false);
    }
}

void PlateView::StartInteraction(int slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < colliders.size() &&
        !m_colliderWatches[static_cast<size_t>(slot)].expired()) {
        colliders[static_cast<size_t>(slot)]->SetEnabled(true);
    }
}

void PlateView::StopAllInteraction() {
    if (platform::GameObject* plateObj = Obj()) {
        // Kept between calls: every drag stops a plate's interaction.
        static std::vector<platform::Collider*> found;
        // Searches the plate's present hierarchy, not the recorded list, so colliders attached
        // since binding are switched off as well. StartAllInteraction works from the recorded
        // list.
        plateObj->GetComponentsInChildren(found);
        for (platform::Collider* collider : found) {
            if (collider->enabled()) {
                collider->SetEnabled(false);
            }
        }
        if (auto* area = plateObj->GetComponent<PlateDropArea>()) {
            area->SetEnabled(false);
        }
    }
}

void PlateView::StartAllInteraction() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (!m_colliderWatches[i].expired()) {
            colliders[i]->SetEnabled(true);
        }
    }
    if (platform::GameObject* plateObj = Obj()) {
        if (auto* area = plateObj->GetComponent<PlateDropArea>()) {
            area->SetEnabled(true);
        }
    }
}

// Leaves the badge and LogUnlockTime alone; a plate that is still locked has its input blocked
// again by the next Refresh.
void PlateView::Clear() {
    for (FruitView& fruit : FruitViews) {
        fruit.Clear();
    }
    StartAllInteraction();
}

// Judges by the fruit models on screen, not by the model plate, so the answer can lag behind the
// rules until Refresh has run.
bool PlateView::isEmpty() const {
    for (const FruitView& fruit : FruitViews) {
        if (fruit.Model() != nullptr) {
            return false;
        }
    }
    return true;
}

void PlateView::OnReGame() {
    // Must come before the box is cleared; otherwise the delayed call would pass a cleared box to
    // SceneMgr.
    BoxDelayRoutine.Stop();
    BoxDelayRoutine = {};
    if (boxViewNow) {
        // A box already handed over is also in SceneMgr's list, which clears its boxes too, so
        // BoxView::Clear has to bear a second call.
        boxViewNow->Clear();
        boxViewNow.reset();
    }
    lockObjTweener.Kill(false);
    lockObjTweener = {};
    if (platform::GameObject* badge = LockObj()) {
        // A stopped shrink leaves the badge at some size between 1 and 0. It is still held by
        // lockObj, so it is restored here for the next redraw.
        badge->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void PlateView::SeeAD() {
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return;
    }
    platform::LifeWatch self = m_lifetime.Watch();
    // The reward arrives later, when the view may be gone, so the callback tests the watch first.
    // The battle state is tested at the click, not again at the reward.
    KoAdMgr::Instance().ShowRewardAD(kUnlockAdName, [this, self] {
        if (!self.expired()) {
            SeeADUnlock();
        }
    });
}

void PlateView::SeeADUnlock() {
    // The plate is looked up at reward time from the current board and index, not captured at the
    // click.
    Chessboard* board = GameMgr::Instance().chessboard.get();
    Plate* plate = board != nullptr ? board->Get(index) : nullptr;
    if (plate == nullptr) {
        return;
    }
    plate->Lock(0);
    // LogUnlockTime still holds the old counter here, which is what makes the redraw play the
    // unlock sound and burst.
    Refresh(*plate, index);
}
