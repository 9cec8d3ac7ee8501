// StoreRating: the local stand-in for the store's rating dialog: records each request and, in a window
// run, opens the game's rating page in the system browser.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every request is recorded in analytics.jsonl as {"service":"store","kind":"app","event":"ShowRate"}.
// The page is opened only through the URL opener the window run installs (platform/backend); headless
// runs and tests install none, so they only record. Only https:// pages without blanks or control
// characters are opened: the address comes from a data file. Main thread only.
class StoreRating {
public:
    static constexpr std::string_view EventName = "ShowRate";

    // Opens url in the system browser; false when it could not.
    using UrlOpener = bool (*)(const std::string& url);

    // nullptr removes the opener.
    static void SetUrlOpener(UrlOpener opener);
    [[nodiscard]] static UrlOpener CurrentUrlOpener();

    // Records the request, then opens pageUrl when it is a page we open and an opener is installed.
    // True when the page was opened.
    static bool RequestReview(std::string_view pageUrl);

    // https://, something after it, and no blank or control character.
    [[nodiscard]] static bool IsOpenablePage(std::string_view url);
};

}  // namespace platform
