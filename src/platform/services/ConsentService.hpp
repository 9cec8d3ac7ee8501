// ConsentService: what the game asks of a privacy-consent service, and the local one, whose answer is
// kept in the preferences and whose form is a window the game draws.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

[[nodiscard]] std::string_view Name(ConsentStatus status);

class ConsentService {
public:
    // Nothing on success, else the error's message.
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ConsentService() = default;

    [[nodiscard]] virtual ConsentStatus Status() const = 0;
    // Refreshes the status; done runs once with the outcome.
    virtual void RequestInfoUpdate(bool tagForUnderAgeOfConsent, Completion done) = 0;
    // Shows the form when the status is Required (done runs when the user answered); otherwise done
    // runs at once.
    virtual void LoadAndShowFormIfRequired(Completion done) = 0;

    // The service in use: the local one unless a test installed another (borrowed; nullptr restores).
    static ConsentService& Current();
    static void Install(ConsentService* service);
};

// Keeps the status under "CONSENT_STATUS" (int, the ConsentStatus value) and the answer under
// "CONSENT_ACCEPTED" (1 accepted, 0 declined) in the preferences. A player never asked is Required; an
// answer makes it Obtained for good. The run's consent setting (Settings::consent) decides whether the
// player is asked at all: "ask" asks (window runs), "obtained" and "declined" answer for the player,
// and anything else (headless runs, tests) makes the form NotRequired for this run, storing nothing.
class LocalConsent final : public ConsentService {
public:
    static constexpr std::string_view StatusKey = "CONSENT_STATUS";
    static constexpr std::string_view AcceptedKey = "CONSENT_ACCEPTED";

    // Shows the form and calls answered(true for accept, false for decline) once the player chose; false
    // when no form can be shown. Set by the window layer at start-up.
    using FormHook = std::function<bool(std::function<void(bool accepted)> answered)>;
    static inline FormHook ShowForm;

    [[nodiscard]] ConsentStatus Status() const override;
    void RequestInfoUpdate(bool tagForUnderAgeOfConsent, Completion done) override;
    void LoadAndShowFormIfRequired(Completion done) override;

    // Stores an answer: Obtained, with the choice.
    static void StoreAnswer(bool accepted);
    // The stored choice; nothing before the player answered.
    [[nodiscard]] static std::optional<bool> Accepted();
};

}  // namespace platform
