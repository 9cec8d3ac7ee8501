// AdvertPlay: how the bot meets adverts and the consent card: it answers consent, watches a rewarded
// advert to the end before closing it, closes an interstitial as soon as it may, and revives through an
// advert once per lost attempt.
#pragma once

#include <optional>
#include <string_view>

namespace autoplay {

struct UiTarget {
    std::string_view window;
    std::string_view path;
};

class AdvertPlay {
public:
    // What the bot does while a consent or advert card is up.
    struct Step {
        // The control to tap now, if any.
        std::optional<UiTarget> tap;
        // A card is up and must be waited for: nothing else may be done.
        bool blocked = false;
    };

    // Looks at the open cards. Called first in every decision of the bot.
    Step Next();
    // In the defeat window: the revive button to tap, when a rewarded advert is ready and this attempt
    // has not been revived yet.
    [[nodiscard]] std::optional<UiTarget> Revive() const;
    // A new attempt of a level began.
    void NewAttempt() { m_revived = false; }

private:
    bool m_revived = false;
};

}  // namespace autoplay
