// HouseAdNetwork: the local advert network. Its adverts are the game's own cards, drawn by a window the
// game supplies; nothing is fetched from anywhere.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/AdNetwork.hpp"

#include <vector>

namespace platform {

// What the advert window is asked to show.
struct HouseAdShow {
    AdFormat format = AdFormat::Rewarded;
    // Rewarded: seconds the player watches to earn the reward (closing before forfeits it).
    // Interstitial: seconds before the card can be closed.
    float countdownSeconds = 0.0f;
    // The window calls this exactly once when the card goes away; watched is true when the countdown
    // had ended by then.
    std::function<void(bool watched)> closed;
};

// Loads answer after loadSeconds of real time (stepped by its Update), with an advert or, while failLoads
// is set, the error "No fill". Initialize answers on the next frame. Showing asks ShowWindow to put the
// card up; without a window, or while failShows is set, the advert fails to show. A rewarded advert pays
// (its reward callback) only when the player closes it after the countdown; the paid event reports a
// value of 0 (house adverts earn nothing).
class HouseAdNetwork final : public Cloneable<HouseAdNetwork>, public AdNetwork {
public:
    static constexpr float RewardedSeconds = 5.0f;
    static constexpr float InterstitialCloseSeconds = 2.0f;

    // Set by the window layer at start-up: puts the card on screen; false when it cannot.
    using WindowHook = std::function<bool(const HouseAdShow& show)>;
    static inline WindowHook ShowWindow;

    float loadSeconds = 0.5f;
    bool failLoads = false;
    bool failShows = false;

    void Initialize(std::function<void()> done) override;
    void Load(AdFormat format, std::string_view placementId, LoadDone done) override;

    // Loads still waiting for their answer.
    [[nodiscard]] size_t PendingLoads() const { return m_loads.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct PendingLoad {
        AdFormat format;
        std::string placementId;
        float remaining;
        LoadDone done;
    };

    std::function<void()> m_pendingInit;
    std::vector<PendingLoad> m_loads;
    // Answered loads, moved here so an answer that starts another load does not disturb the walk.
    std::vector<PendingLoad> m_answering;
};

}  // namespace platform
