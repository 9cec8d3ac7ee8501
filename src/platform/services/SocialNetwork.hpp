// SocialNetwork: what the game asks of a social network service (app activation and app events), and
// the local one that writes them to analytics.jsonl.
#pragma once

#include "platform/core/Component.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SocialNetwork {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    virtual ~SocialNetwork() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // Starts the service. onInit runs once when it answered (whether or not it succeeded: ask
    // IsInitialized); onShown runs with false when the service hides the game and true when it shows it
    // again.
    virtual void Init(std::function<void()> onInit, std::function<void(bool shown)> onShown) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, const std::optional<Parameters>& parameters) = 0;

    // The service in use: the installed one, else the local one (made on first use, on its own scene
    // object, when a scene is current). Borrowed; nullptr when neither exists.
    static SocialNetwork* Current();
    static void Install(SocialNetwork* network);
};

// The local social network: Init answers on the next frame (its Update), successfully unless failInit
// is set; activations ("activate_app") and app events go to the analytics sink with service "social",
// kind "app". An event with parameters reads "name?key=value&key=value" (keys in order).
class LocalSocialNetwork final : public Cloneable<LocalSocialNetwork>, public SocialNetwork {
public:
    // Tests: the next initialisations answer with a failure.
    bool failInit = false;

    [[nodiscard]] bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInit, std::function<void(bool shown)> onShown) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, const std::optional<Parameters>& parameters) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool m_initialized = false;
    std::function<void()> m_pendingInit;
    std::function<void(bool)> m_onShown;
};

}  // namespace platform
