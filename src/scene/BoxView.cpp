// BoxView: key flights, rolling, the coin pay-out and clean-up of one packed box.
#include "scene/BoxView.hpp"

#include "frame/ObjectPool.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/animation/ParticleSystem.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Text.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/FruitView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "scene/ShowFlyMgr.hpp"

#include <glm/geometric.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Carries a packed box from its key flights to its clean-up. The constructor collects the seats,
// fixes the direction of the roll and launches the keys; Update then rolls the box to Z, pays out
// once and moves it along the belt until IsComplete finds it past OutX. Clear kills the flights,
// which hands their keys back, and then recycles the box. Keys in flight sit in one table shared
// by all boxes and are reached by ticket, so a flight's callbacks need no pointer to the view.
constexpr std::string_view kSeatTag = "Fruit_";
constexpr std::string_view kKeyTemplate = "keyPrefav";
constexpr std::string_view kBurstTemplate = "BoxCoins";
constexpr std::string_view kBurstStart = "coins/Square";
constexpr float kCoinDelay = 0.667f;
// The burst's reach either side of its centre in world units, for "+NNN" beside the coin (the coin's
// left edge; the text's start and about half its size per character), and the gap it keeps from the
// screen's edges, pixels.
constexpr float kBurstLeft = 0.46f;
constexpr float kBurstTextStart = 0.16f;
constexpr float kBurstCharWidth = 0.19f;
constexpr float kBurstEdgeGap = 6.0f;

// Moves the burst sideways so the coin and its amount stay inside the screen (a box on the rightmost
// plate would show "+150" half off the edge).
void KeepBurstOnScreen(platform::Transform& burst, size_t characters) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 at = burst.Position();
    const glm::vec3 right = burst.Right();
    // "+150" has four characters, so the reach is 0.16 + 0.19 * 4 = 0.92 units.
    const float reach = kBurstTextStart + kBurstCharWidth * static_cast<float>(characters);
    const glm::vec3 leftEnd = camera->WorldToScreenPoint(at - right * kBurstLeft);
    const glm::vec3 rightEnd = camera->WorldToScreenPoint(at + right * reach);
    const float span = rightEnd.x - leftEnd.x;
    // A span of zero or less gives no usable scale for the division below, so the burst stays
    // where it is.
    if (span <= 0.0f) {
        return;
    }
    // World units per screen pixel, measured on the burst itself: 1.38 units drawn over 138 pixels
    // give 0.01.
    const float unitsPerPixel = (kBurstLeft + reach) / span;
    const float width = static_cast<float>(platform::Screen::Width());
    float shift = 0.0f;
    // On a 1080 pixel wide screen the limit is 1074; a right end at 1100 gives -26 pixels, or
    // -0.26 units at 0.01 per pixel. The right side is tested first, so it wins when both ends
    // stick out.
    if (rightEnd.x > width - kBurstEdgeGap) {
        shift = (width - kBurstEdgeGap - rightEnd.x) * unitsPerPixel;
    } else if (leftEnd.x < kBurstEdgeGap) {
        shift = (kBurstEdgeGap - leftEnd.x) * unitsPerPixel;
    }
    burst.SetPosition(at + right * shift);
}
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Keys in flight, each given back to the pool once, whichever way its flight ends. A flight's callbacks
// carry a ticket (a slot and its generation), which fits std::function's own storage where a shared
// state would be a heap allocation per callback.
class KeysInFlight {
public:
    struct Ticket {
        uint32_t slot;
        uint32_t generation;
    };

    Ticket Add(platform::GameObject& key) {
        uint32_t slot = 0;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
            // With room for one entry per slot, the push_back in GiveBack never has to allocate.
            m_free.reserve(m_slots.size());
        }
        Slot& entry = m_slots[slot];
        entry.key = &key;
        // The key can be destroyed while its flight is still running, so the raw pointer is used
        // only after this watch is asked.
        entry.watch = key.Watch();
        entry.inFlight = true;
        return {slot, entry.generation};
    }

    // The generation tells a reused slot from its earlier use: after slot 2 is given back its
    // generation goes from 0 to 1, and an old ticket {2, 0} no longer matches the key that flies
    // there next.
    [[nodiscard]] bool InFlight(Ticket ticket) const {
        return ticket.slot < m_slots.size() && m_slots[ticket.slot].inFlight &&
               m_slots[ticket.slot].generation == ticket.generation;
    }

    // The key back to the pool (when it still exists); later calls with the ticket do nothing.
    void GiveBack(Ticket ticket) {
        if (!InFlight(ticket)) {
            return;
        }
        Slot& entry = m_slots[ticket.slot];
        platform::GameObject* key = entry.key;
        const bool alive = !entry.watch.expired();
        // The slot is retired before the key is recycled, so a call with the same ticket that
        // arrives during Recycle finds it spent.
        entry = Slot{nullptr, {}, entry.generation + 1, false};
        m_free.push_back(ticket.slot);
        if (alive) {
            // The flight ends by shrinking the key to zero; without this reset the next user of
            // the pooled key would get an invisible one.
            key->transform().SetLocalScale(glm::vec3(1.0f));
            ObjectPool::Instance().Recycle(*key, true);
        }
    }

private:
    struct Slot {
        platform::GameObject* key = nullptr;
        platform::LifeWatch watch;
        uint32_t generation = 0;
        bool inFlight = false;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

KeysInFlight& Keys() {
    static KeysInFlight keys;
    return keys;
}

}  // namespace

BoxView::BoxView(platform::GameObject& _box, int32_t coin) : box(&_box), Coin(coin) {
    m_boxWatch = _box.Watch();
    platform::Transform& tr = _box.transform();
    pos.reserve(static_cast<size_t>(tr.ChildCount()));
    for (int i = 0; i < tr.ChildCount(); ++i) {
        platform::Transform* child = tr.GetChild(i);
        // The tag may stand anywhere in the name. Seats keep child order, and seat i later takes
        // fruit view i.
        if (child->gameObject().Name().find(kSeatTag) != std::string::npos) {
            pos.push_back(child);
        }
    }
    FruitViews.resize(4);
    InitPos = tr.Position();
    Z = SceneMgr::Instance().NearSynthesisZ(InitPos);
    // The sign that leads from the start to Z: from 1 to 3 it is 1, from 5 to 3 it is -1. A box
    // already on Z gets -1, which does not matter because Update stops it there.
    Forward = Z - InitPos.z > 0.0f ? 1.0f : -1.0f;
    if (platform::Transform* fx = tr.Find("Gold coin man")) {
        GoldFX = fx->gameObject().GetComponent<platform::ParticleSystem>();
    }
    // Comes last because the flights need the box and its watch to be set.
    UnlockOne();
}

BoxView::~BoxView() = default;

bool BoxView::BoxAlive() const {
    return box != nullptr && !m_boxWatch.expired();
}

// Sends one key to each plate whose lock badge is showing. Without a camera, a board or a live box
// no key is sent.
void BoxView::UnlockOne() {
    platform::Camera* camera = platform::Camera::Main();
    ChessboardView* board = SceneMgr::Instance().chessboardView.get();
    if (camera == nullptr || board == nullptr || !BoxAlive()) {
        return;
    }
    const glm::vec3 f = camera->Forward();
    for (const std::unique_ptr<PlateView>& view : board->plateViews) {
        platform::GameObject* badge = view != nullptr ? view->LockObj() : nullptr;
        if (badge == nullptr || !badge->ActiveInHierarchy()) {
            continue;
        }
        platform::GameObject* key = ObjectPool::Instance().Get(kKeyTemplate, false);
        if (key == nullptr) {
            // No key could be had from the pool, so the remaining badges are given up too; flights
            // already started go on.
            return;
        }
        const glm::vec3 Bp = box->transform().Position();
        // One unit back against the camera's view direction, so that the key passes in front of
        // the badge and not inside it.
        const glm::vec3 T = badge->transform().Position() - f;
        const glm::vec3 toBadge = T - Bp;
        const float length = glm::length(toBadge);
        // A box exactly at the target has no direction; the zero vector avoids a division by zero
        // that would spread NaN into the path.
        const glm::vec3 n = length > 0.0f ? toBadge / length : glm::vec3(0.0f);
        key->transform().SetPosition(Bp);
        key->transform().SetParent(&box->transform(), true);
        // The key first pops out half a unit towards its badge, then arcs over a point 0.6 above
        // the middle of the way.
        const glm::vec3 P0 = Bp + 0.5f * n - f;
        const glm::vec3 over = (P0 + T) / 2.0f + 0.6f * kUp;

        // Whichever way the flight ends, the key goes back to the pool once.
        const KeysInFlight::Ticket ticket = Keys().Add(*key);
        platform::Transform& keyTr = key->transform();
        // The steps add up to 0.3 + 0.1 + 1.0 + 0.3 = 1.7 seconds.
        platform::Sequence flight = platform::MakeSequence();
        flight.Append(platform::TweenMove(keyTr, P0, 0.3f))
            .AppendInterval(0.1f)
            .Append(platform::TweenPath(keyTr, {P0, over, T}, 1.0f, 10))
            .Append(platform::TweenScale(keyTr, 0.0f, 0.3f));
        flight.OnComplete([ticket] {
            platform::Log::Info("！！！！正常回收");
            Keys().GiveBack(ticket);
        });
        // Covers a flight cut short, as by Clear. After a normal finish the ticket is already
        // spent and nothing happens here.
        flight.OnKill([ticket] {
            if (Keys().InFlight(ticket)) {
                platform::Log::Info("！！！！OnKill");
                Keys().GiveBack(ticket);
            }
        });
        StartAnims.push_back(flight);
        SoundMgr::Instance().PlaySound(SoundName::KeyFly);
    }
}

void BoxView::RefreshFruitModel(int32_t t) {
    // Bounded by both lists, since the template may have fewer than four tagged seats.
    for (size_t i = 0; i < FruitViews.size() && i < pos.size(); ++i) {
        FruitViews[i].ChangeModel(t, *pos[i]);
    }
}

void BoxView::Update() {
    if (!BoxAlive()) {
        return;
    }
    platform::Transform& tr = box->transform();
    const float dt = platform::Time::DeltaTime();
    if (hasZMoveOver) {
        tr.SetPosition(tr.Position() - tr.Right() * (beltSpeed * dt));
        return;
    }
    // The tolerance is exactly one frame's step, so the box cannot jump across the line and miss
    // it. At 60 frames a second that is 2.0 / 60, about 0.033 units. With a delta time of zero the
    // test fails and the box waits.
    if (glm::abs(tr.Position().z - Z) < dt * OutSpeed) {
        // Set on arrival and not cleared here, so later frames take the belt branch and ShowCoin
        // is not called again by Update.
        hasZMoveOver = true;
        ShowCoin();
        return;
    }
    tr.SetPosition(tr.Position() + tr.Forward() * (OutSpeed * Forward * dt));
}

bool BoxView::IsComplete() const {
    // A box destroyed behind the view's back has nothing left to show.
    return !BoxAlive() || box->transform().Position().x < OutX;
}

void BoxView::ShowCoin() {
    if (GoldFX != nullptr) {
        GoldFX->Play();
    }
    platform::GameObject* burst = ObjectPool::Instance().Get(kBurstTemplate, false);
    if (burst == nullptr) {
        // Without a burst the coins leave from the box at once, so the pay-out still happens.
        ShowFlyMgr::Instance().CoinFly(box->transform(), Coin);
        return;
    }
    platform::Transform* square = burst->transform().Find(kBurstStart);
    if (square == nullptr) {
        platform::Log::Info("image == null");
    }
    burst->transform().SetPosition(box->transform().Position() + 0.5f * kUp);
    const std::string amount = "+" + std::to_string(Coin);
    KeepBurstOnScreen(burst->transform(), amount.size());
    if (auto* label = burst->GetComponentInChildren<platform::TextRenderer>()) {
        label->text = amount;
    } else if (auto* text = burst->GetComponentInChildren<platform::Text>()) {
        text->SetText(amount);
    }
    platform::LifeWatch burstWatch = burst->Watch();
    const int32_t coins = Coin;
    // The closure copies the amount and the watch and does not hold this, so the view may be
    // cleared during the delay and the coins still fly.
    ToolMgr::Instance().DelayCallBack(
        [burst, burstWatch, square, coins] {
            if (burstWatch.expired()) {
                return;
            }
            // Without its start child the flight leaves from the burst itself: the coins still arrive.
            platform::Transform& from = square != nullptr ? *square : burst->transform();
            ObjectPool::Instance().Recycle(*burst, false);
            ShowFlyMgr::Instance().CoinFly(from, coins);
        },
        kCoinDelay);
}

// Flights are killed before the box is recycled because their keys are children of the box and
// would otherwise go into the pool with it.
void BoxView::Clear() {
    for (platform::Sequence& flight : StartAnims) {
        flight.Kill();
    }
    StartAnims.clear();
    for (FruitView& fruit : FruitViews) {
        fruit.Clear();
    }
    FruitViews.clear();
    if (BoxAlive()) {
        ObjectPool::Instance().Recycle(*box, false);
    }
    // From here BoxAlive is false, so Update and a second Clear leave the box alone and IsComplete
    // returns true.
    box = nullptr;
    GoldFX = nullptr;
}
