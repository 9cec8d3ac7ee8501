// AdNetwork: what the game asks of an advert network (load, show, the advert's events), and the door to
// the network in use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { Rewarded, Interstitial };

// "rewarded_video" or "interstitial", as analytics services name them.
[[nodiscard]] std::string_view Name(AdFormat format);

// One advert loaded by a network. Whoever holds it sets the event callbacks; the network calls them on
// the main thread, each once per occurrence. Held by shared pointer: the network keeps an advert alive
// while it is on screen, even when its holder drops it.
class Advert {
public:
    virtual ~Advert() = default;

    [[nodiscard]] virtual AdFormat Format() const = 0;
    [[nodiscard]] virtual const std::string& PlacementId() const = 0;
    // Loaded, not yet shown, not destroyed.
    [[nodiscard]] virtual bool CanShow() const = 0;
    // Puts the advert on screen (OnOpened), or reports OnFailedToShow. A rewarded advert calls onReward
    // when the player earned the reward, before OnClosed; an interstitial never calls it.
    virtual void Show(std::function<void()> onReward) = 0;
    // Frees the advert; it can no longer be shown and raises nothing more.
    virtual void Destroy() = 0;

    std::function<void()> OnOpened;
    std::function<void()> OnClosed;
    std::function<void(const std::string& message)> OnFailedToShow;
    // Revenue the network reports for the advert.
    std::function<void(double value)> OnPaid;
};

class AdNetwork {
public:
    // The advert, or nothing and the error's message.
    using LoadDone =
        std::function<void(std::shared_ptr<Advert> advert, const std::optional<std::string>& error)>;

    virtual ~AdNetwork() = default;

    // Starts the network; done runs once when it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // Loads one advert for the placement; done runs once, later, on the main thread.
    virtual void Load(AdFormat format, std::string_view placementId, LoadDone done) = 0;
    // Networks that may raise events on other threads are told to use the main thread; networks that
    // pause the app during a full-screen advert on some platforms are told whether to.
    virtual void SetRaiseEventsOnMainThread(bool) {}
    virtual void SetPauseAppDuringFullScreenAds(bool) {}

    // The network in use: the installed one, else the house network (made on first use, on its own
    // scene object, when a scene is current). Borrowed; nullptr when neither exists.
    static AdNetwork* Current();
    static void Install(AdNetwork* network);
};

}  // namespace platform
