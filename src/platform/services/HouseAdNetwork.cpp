// HouseAdNetwork: timed loads, the house advert and its trip through the advert window.
#include "platform/services/HouseAdNetwork.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Watched.hpp"

namespace platform {

namespace {

// Hands out adverts that load on a timer and play in a window reached through a hook.
// AdNetwork::Current prefers the installed network, then the live component, and otherwise makes
// one in the current scene. Load only queues a request; Update counts the queue down and answers
// with a HouseAdvert, whose Show gives the window a callback that leads back to Closed for the
// reward and OnClosed.
AdNetwork* s_installed = nullptr;
Watched<HouseAdNetwork> s_house;

// Good for one showing: no path leads back to Loaded. It has to be owned by a shared_ptr, because
// Show and Closed call shared_from_this.
class HouseAdvert final : public Advert, public std::enable_shared_from_this<HouseAdvert> {
public:
    HouseAdvert(AdFormat format, std::string placementId, bool failShow)
        : m_format(format), m_placementId(std::move(placementId)), m_failShow(failShow) {}

    [[nodiscard]] AdFormat Format() const override { return m_format; }
    [[nodiscard]] const std::string& PlacementId() const override { return m_placementId; }
    [[nodiscard]] bool CanShow() const override { return m_state == State::Loaded; }

    void Show(std::function<void()> onReward) override {
        if (m_state != State::Loaded) {
            Fail(m_state == State::Destroyed ? "The advert was destroyed" : "The advert was already shown");
            return;
        }
        if (m_failShow || !HouseAdNetwork::ShowWindow) {
            // Used up although nothing was shown, so another try needs a newly loaded advert.
            m_state = State::Used;
            Fail(m_failShow ? "The advert failed to show" : "No advert window");
            return;
        }
        // Set before the hook runs: Closed ignores any state but Showing, so a card closed during
        // that call would otherwise lose its reward.
        m_state = State::Showing;
        m_onReward = std::move(onReward);
        HouseAdShow show;
        show.format = m_format;
        show.countdownSeconds = m_format == AdFormat::Rewarded ? HouseAdNetwork::RewardedSeconds
                                                               : HouseAdNetwork::InterstitialCloseSeconds;
        // The window may outlive every other holder of the advert: it keeps it alive until it closes.
        std::shared_ptr<HouseAdvert> self = shared_from_this();
        show.closed = [self](bool watched) { self->Closed(watched); };
        if (!HouseAdNetwork::ShowWindow(show)) {
            // Leaving Showing also makes a late call of closed do nothing.
            m_state = State::Used;
            m_onReward = nullptr;
            Fail("The advert window could not open");
            return;
        }
        if (OnOpened) {
            OnOpened();
        }
        if (OnPaid) {
            OnPaid(0.0);
        }
    }

    void Destroy() override {
        // A card on screen stays Showing, so its close still pays the reward and runs OnClosed;
        // Closed then turns the state to Destroyed.
        if (m_state != State::Showing) {
            m_state = State::Destroyed;
        }
        m_destroyed = true;
    }

private:
    enum class State { Loaded, Showing, Used, Destroyed };

    void Fail(const std::string& message) {
        if (OnFailedToShow && !m_destroyed) {
            OnFailedToShow(message);
        }
    }

    void Closed(bool watched) {
        if (m_state != State::Showing) {
            return;  // a second close of the same card grants nothing
        }
        // Changed before any callback runs, so a close made from inside one stops at the check
        // above.
        m_state = m_destroyed ? State::Destroyed : State::Used;
        // Held here: a handler below may drop the last other reference.
        std::shared_ptr<HouseAdvert> keep = shared_from_this();
        std::function<void()> reward = std::move(m_onReward);
        m_onReward = nullptr;
        // The reward comes before OnClosed, so a listener there finds it already granted. An
        // interstitial drops the callback even when watched is true.
        if (watched && m_format == AdFormat::Rewarded && reward) {
            reward();
        }
        if (OnClosed) {
            OnClosed();
        }
    }

    AdFormat m_format;
    std::string m_placementId;
    bool m_failShow;
    bool m_destroyed = false;
    State m_state = State::Loaded;
    std::function<void()> m_onReward;
};

}  // namespace

std::string_view Name(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded_video" : "interstitial";
}

AdNetwork* AdNetwork::Current() {
    if (s_installed != nullptr) {
        return s_installed;
    }
    if (HouseAdNetwork* house = s_house.Live()) {
        return house;
    }
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    GameObject& object = scene->CreateObject("HouseAdNetwork");
    object.SetKeepAcrossLoads(true);
    return &object.AddComponent<HouseAdNetwork>();
}

void AdNetwork::Install(AdNetwork* network) {
    s_installed = network;
}

void HouseAdNetwork::Awake() {
    s_house = this;
}

void HouseAdNetwork::OnDestroy() {
    // A newer component may have taken the slot in its Awake; then the older one must leave it
    // alone.
    if (s_house.Address() == this) {
        s_house.Reset();
    }
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
    // A second call before the next Update replaces the first, whose done then never runs.
    m_pendingInit = done ? std::move(done) : [] {};
}

void HouseAdNetwork::Load(AdFormat format, std::string_view placementId, LoadDone done) {
    // The wait is copied here, so changing loadSeconds affects later loads only, while failLoads
    // and failShows are read when the load is answered.
    m_loads.push_back({format, std::string(placementId), loadSeconds, std::move(done)});
}

void HouseAdNetwork::Update() {
    if (m_pendingInit) {
        std::function<void()> answer = std::move(m_pendingInit);
        // A moved-from std::function is not guaranteed to be empty. Clearing it before the call
        // also lets the answer start another Initialize.
        m_pendingInit = nullptr;
        answer();
    }
    if (m_loads.empty()) {
        return;
    }
    // A load queued by the answer above already loses this frame's step. With 0.5 seconds to wait
    // and steps of 0.2, the remainder goes 0.3, 0.1, -0.1, and the third step answers.
    const float step = Time::UnscaledDeltaTime();
    m_answering.clear();
    for (size_t i = 0; i < m_loads.size();) {
        m_loads[i].remaining -= step;
        if (m_loads[i].remaining <= 0.0f) {
            m_answering.push_back(std::move(m_loads[i]));
            // The next load slides into slot i, so i moves on only when a load is kept. Loads due
            // in the same frame are answered in the order they were queued.
            m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (PendingLoad& load : m_answering) {
        if (!load.done) {
            continue;
        }
        if (failLoads) {
            load.done(nullptr, std::string("No fill"));
        } else {
            load.done(std::make_shared<HouseAdvert>(load.format, load.placementId, failShows), std::nullopt);
        }
    }
    // Frees the callbacks and what they captured now, not at the next Update with loads waiting.
    m_answering.clear();
}

}  // namespace platform
