// ConsentService: the current service and the local one.
#include "platform/services/ConsentService.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace platform {

namespace {

// Keeps the player's consent answer in the prefs and decides whether the form has to be shown.
// RequestInfoUpdate comes first: it may store an answer taken from the run's setting or mark the
// form as required. LoadAndShowFormIfRequired then opens the form only for that required state,
// and StoreAnswer records the reply. Both steps report through their completion, with nullopt for
// success or a message for failure.
ConsentService* s_installed = nullptr;

// What the run's setting says about the form: nothing (ask as stored), or an answer given for the player.
enum class RunConsent { Ask, Obtained, Declined, Skip };

RunConsent FromSettings() {
    const Settings& settings = Settings::Current();
    if (settings.consent == "obtained") {
        return RunConsent::Obtained;
    }
    if (settings.consent == "declined") {
        return RunConsent::Declined;
    }
    // Any value other than the three named ones, an empty one included, counts as Skip.
    return settings.consent == "ask" ? RunConsent::Ask : RunConsent::Skip;
}

}  // namespace

std::string_view Name(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

ConsentService& ConsentService::Current() {
    static LocalConsent local;
    return s_installed != nullptr ? *s_installed : local;
}

void ConsentService::Install(ConsentService* service) {
    s_installed = service;
}

ConsentStatus LocalConsent::Status() const {
    const int stored = Prefs::Current().GetInt(StatusKey, static_cast<int>(ConsentStatus::Unknown));
    // A stored answer is tested first, so it still reads as Obtained when the run's setting skips
    // the form. Skip does hide a stored Required.
    if (stored == static_cast<int>(ConsentStatus::Obtained)) {
        return ConsentStatus::Obtained;
    }
    if (FromSettings() == RunConsent::Skip) {
        return ConsentStatus::NotRequired;
    }
    return stored == static_cast<int>(ConsentStatus::Required) ? ConsentStatus::Required
                                                               : ConsentStatus::Unknown;
}

void LocalConsent::RequestInfoUpdate(bool, Completion done) {
    switch (FromSettings()) {
        case RunConsent::Obtained:
        case RunConsent::Declined:
            // An answer already stored is kept; the setting only fills in a missing one.
            if (Status() != ConsentStatus::Obtained) {
                StoreAnswer(FromSettings() == RunConsent::Obtained);
            }
            break;
        case RunConsent::Skip:
            break;
        case RunConsent::Ask:
            if (Status() != ConsentStatus::Obtained) {
                Prefs::Current().SetInt(StatusKey, static_cast<int>(ConsentStatus::Required));
            }
            break;
    }
    if (done) {
        done(std::nullopt);
    }
}

void LocalConsent::LoadAndShowFormIfRequired(Completion done) {
    // Without a prior Required mark there is nothing to ask, and that counts as success.
    if (Status() != ConsentStatus::Required) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    if (!ShowForm) {
        if (done) {
            done(std::string("no consent form can be shown"));
        }
        return;
    }
    // The callback holds its own copy of done, because the form may be answered after this method
    // has returned and done is still needed below if the form does not open.
    const bool shown = ShowForm([done](bool accepted) {
        StoreAnswer(accepted);
        if (done) {
            done(std::nullopt);
        }
    });
    if (!shown) {
        if (done) {
            done(std::string("the consent form could not be opened"));
        }
    }
}

void LocalConsent::StoreAnswer(bool accepted) {
    PrefsStore& prefs = Prefs::Current();
    // Obtained means that the player answered, not that they agreed: declining stores Obtained
    // with AcceptedKey 0.
    prefs.SetInt(StatusKey, static_cast<int>(ConsentStatus::Obtained));
    prefs.SetInt(AcceptedKey, accepted ? 1 : 0);
    // The answer is the player's: it is on disk before anything else happens.
    prefs.Save();
    Log::Info("Consent: the player {0} the consent form", accepted ? "accepted" : "declined");
}

std::optional<bool> LocalConsent::Accepted() {
    const PrefsStore& prefs = Prefs::Current();
    // No stored answer gives nullopt, which callers must tell apart from false, a refusal.
    if (!prefs.HasKey(AcceptedKey)) {
        return std::nullopt;
    }
    return prefs.GetInt(AcceptedKey, 0) == 1;
}

}  // namespace platform
