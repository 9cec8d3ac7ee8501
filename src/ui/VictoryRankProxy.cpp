// VictoryRankProxy: the list set-up, the row callback and the climb routine.
#include "ui/VictoryRankProxy.hpp"

#include "economy/RankMgr.hpp"
#include "frame/CoDelegator.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "ui/VictoryRankItem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Splits 0xRRGGBB into bytes and scales each to 0..1 with full alpha: 0xFFBF02 gives 255, 191 and
// 2, so about (1.0, 0.749, 0.008, 1.0).
constexpr glm::vec4 Rgb(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// Share of the climb done per second of game time.
constexpr float kClimbSpeed = 0.5f;
// Pause in seconds between showing the floating row at the old rank and the first step of the
// climb.
constexpr float kClimbDelay = 0.5f;
// Upper limit for both waits on the pop. After that many frames the routine goes on even if the
// list is still flat, so a window that never grows cannot hold it forever.
constexpr int kMaxScaleWaitFrames = 30;

// The object is drawn with no extent on some axis (a parent scaled to 0).
bool Flat(const platform::Component& component) {
    const glm::vec3 scale = component.transform().LossyScale();
    return scale.x == 0.0f || scale.y == 0.0f;
}

}  // namespace

// The Self set colours the row named "You" and the Other set the remaining rows. All are opaque;
// StyleForVictory lowers the alpha for empty slots.
const glm::vec4 VictoryRankProxy::SelfColor = Rgb(0xFFBF02);
const glm::vec4 VictoryRankProxy::SelfName = Rgb(0xA84400);
const glm::vec4 VictoryRankProxy::SelfScore = Rgb(0xB15000);
const glm::vec4 VictoryRankProxy::SelfRank = Rgb(0x5E5D72);
const glm::vec4 VictoryRankProxy::OtherColor = Rgb(0x5E5D72);
const glm::vec4 VictoryRankProxy::OtherName = Rgb(0xA6A6A6);
const glm::vec4 VictoryRankProxy::OtherScore = Rgb(0xDDDDDD);
const glm::vec4 VictoryRankProxy::OtherRank = Rgb(0xFFFFFF);

VictoryRankProxy::VictoryRankProxy(platform::GameObject& windowRoot) : m_alive(windowRoot.Watch()) {
    circularScroll = Util::GetChildControl<platform::RecyclingList>(windowRoot, "imgBG/Bg");
    SR = Util::GetChildControl<platform::ScrollRect>(windowRoot, "imgBG/Bg");
    if (platform::GameObject* content = windowRoot.Find("imgBG/Bg/content")) {
        platform::Transform& contentTransform = content->transform();
        for (int i = 0; i < contentTransform.ChildCount(); ++i) {
            platform::GameObject& child = contentTransform.GetChild(i)->gameObject();
            // Matches the text anywhere in the name, so "Bg (1)" is hidden too.
            if (child.Name().find("Bg") != std::string::npos) {
                child.SetActive(false);
            }
        }
    }
    if (circularScroll != nullptr) {
        // The callback captures this, so the proxy must exist whenever the list fills a row. A
        // copied proxy would leave the callback on the original, which is why copying is deleted.
        circularScroll->Init([this](platform::GameObject& row, int n) { OnRow(row, n); },
                             platform::ListDirection::Vertical, RowSpacing);
    }
    if (platform::GameObject* fake = windowRoot.Find("imgBG/Bg/FakeOne")) {
        AnimNeedItem = &Util::AddMissingComponent<VictoryRankItem>(*fake);
        AnimNeedItem->InitCtrl();
        fake->SetActive(false);
    }
}

void VictoryRankProxy::OnRow(platform::GameObject& row, int n) {
    VictoryRankItem& item = Util::AddMissingComponent<VictoryRankItem>(row);
    item.InitCtrl();
    const size_t index = static_cast<size_t>(n - 1);
    // Row numbers start at 1, so row 1 shows entry 0. For n = 0 the subtraction wraps to a huge
    // index, which is not used because n is tested first.
    if (n < 1 || index >= list->size()) {
        platform::Log::Error("list[ID - 1]==null");
        item.SetData(nullptr);
        return;
    }
    item.SetData(&(*list)[index]);
}

// Expects a non-null rows pointer, since its size is read below. The list is replaced before
// ShowList and UpdateList because OnRow reads the entries from it.
void VictoryRankProxy::Refresh(std::shared_ptr<std::vector<RankInfo>> rows, int index, float rate) {
    list = std::move(rows);
    CloseFaker();
    if (circularScroll == nullptr || !Alive()) {
        return;
    }
    circularScroll->ShowList(static_cast<int>(list->size()));
    circularScroll->UpdateList();
    platform::LifeWatch alive = m_alive;
    platform::RecyclingList* scroll = circularScroll;
    // Captures the watch and the list pointer by value and not this, so the routine can resume
    // without the proxy. The watch is tested after each wait, before the raw scroll pointer is
    // used.
    CoDelegator::StartRoutine(platform::MakeRoutine([alive, scroll, index, rate]() -> platform::Routine {
        co_await platform::NextFrame();
        // The window pops open from scale 0, and a scroll view cannot place its content while it has
        // no size on screen: wait for the pop to give it one (it takes a few frames at most).
        for (int frame = 0; frame < kMaxScaleWaitFrames && !alive.expired() && Flat(*scroll); ++frame) {
            co_await platform::NextFrame();
        }
        if (!alive.expired()) {
            scroll->SetVerticalNormalizedPosition(scroll->CalScrollRectPos(index, rate));
        }
    }));
}

void VictoryRankProxy::OpenFaker(const RankInfo& info) {
    if (AnimNeedItem == nullptr || !Alive()) {
        return;
    }
    AnimNeedItem->gameObject().SetActive(true);
    // The item copies the entry, so the address is not needed after the call and the climb can go
    // on changing its local row.
    AnimNeedItem->SetData(&info);
}

void VictoryRankProxy::CloseFaker() {
    if (AnimNeedItem != nullptr && Alive()) {
        AnimNeedItem->gameObject().SetActive(false);
    }
}

// The clamp lets the climb's last step overshoot and still land on b. From rank 120 to 100 at t =
// 0.25 the eased fraction is 0.0625 * 2.5 = 0.15625, giving 116.875, which the climb floors to
// 116.
float VictoryRankProxy::SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * t;
}

platform::Routine VictoryRankProxy::StartAnim(std::shared_ptr<VictoryRankProxy> proxy,
                                              std::vector<RankInfo> rows) {
    // Started as the window pops open from scale 0: the list cannot lay out rows until it has a size on
    // screen, which the pop gives it within a frame or two.
    for (int frame = 0; frame < kMaxScaleWaitFrames && proxy->Alive() && proxy->circularScroll != nullptr &&
                        Flat(*proxy->circularScroll);
         ++frame) {
        co_await platform::NextFrame();
    }
    auto shared = std::make_shared<std::vector<RankInfo>>(std::move(rows));
    const int count = static_cast<int>(shared->size());
    // Row numbers from 1, relying on RowsAround rows below the old marker and as many above the
    // new one. With 25 rows the climb runs from row 15 to row 11.
    const int oldRow = count - RowsAround;
    const int newRow = RowsAround + 1;
    // Must come before OpenFaker, because Refresh hides the floating row.
    proxy->Refresh(shared, oldRow, RankRate);

    RankInfo Last;
    bool found = false;
    size_t nowIndex = shared->size();
    for (size_t i = 0; i < shared->size(); ++i) {
        const RankInfo& row = (*shared)[i];
        if (row.Name == RankMgr::YouOccupy) {
            Last = row;
            // Only the copy is renamed, so the floating row gets the player's look while the
            // marker in the list stays an empty slot.
            Last.Name = std::string(SelfRowName);
            found = true;
        } else if (row.Name == RankMgr::YouOccupyUp) {
            nowIndex = i;
        }
    }
    // Without both markers there is no start or no end to climb between; the list stays as Refresh
    // left it, with no floating row.
    if (!found || nowIndex >= shared->size()) {
        platform::Log::Error("找不到，不应该啊");
        co_return;
    }
    proxy->OpenFaker(Last);

    const auto StartRank = static_cast<float>(Last.RankRate);
    const auto EndRank = static_cast<float>((*shared)[nowIndex].RankRate);
    platform::RecyclingList* scroll = proxy->Alive() ? proxy->circularScroll : nullptr;
    const float StartScroll = scroll != nullptr ? scroll->CalScrollRectPos(oldRow, RankRate) : 1.0f;
    const float EndScroll = scroll != nullptr ? scroll->CalScrollRectPos(newRow, RankRate) : 1.0f;
    const auto StartMoney = static_cast<float>(Last.Score);
    const auto EndMoney = static_cast<float>((*shared)[nowIndex].Score);
    float p = 0.0f;

    // The pause also gives the routine started by Refresh its frame to scroll to the old row
    // before the loop takes over the scroll position.
    co_await platform::Wait(kClimbDelay);
    int shownRank = Last.RankRate;
    while (p < 1.0f) {
        p += platform::Time::DeltaTime() * kClimbSpeed;
        // Tested on every pass because the window may have gone during the last wait, leaving
        // scroll dangling.
        if (!proxy->Alive()) {
            co_return;
        }
        if (scroll != nullptr) {
            scroll->SetVerticalNormalizedPosition(SmoothStep(StartScroll, EndScroll, p));
        }
        const auto rank = static_cast<int>(std::floor(SmoothStep(StartRank, EndRank, p)));
        const auto score = static_cast<int>(std::floor(SmoothStep(StartMoney, EndMoney, p)));
        // The texts are rewritten only when the whole-number rank moves, and the score shown
        // advances with those steps; the scroll position still moves every frame.
        if (rank != shownRank) {
            shownRank = rank;
            Last.RankRate = rank;
            Last.Score = score;
            proxy->OpenFaker(Last);
        }
        co_await platform::NextFrame();
    }

    (*shared)[nowIndex].Name = std::string(SelfRowName);
    if (!proxy->Alive()) {
        co_return;
    }
    proxy->CloseFaker();
    // A later Refresh may have put other rows in the list; the redraw is only for the rows whose
    // marker was just renamed.
    if (scroll != nullptr && proxy->list == shared) {
        scroll->UpdateList();
    }
}
