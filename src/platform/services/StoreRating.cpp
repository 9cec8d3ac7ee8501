// StoreRating: the request record and the guarded hand-over to the URL opener.
#include "platform/services/StoreRating.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsSink.hpp"

namespace platform {

namespace {

// Holds the one opener that RequestReview uses. A request is recorded first, then passes three
// checks in turn (an address is given, it is openable, an opener is set), and each failure logs
// its own message and returns false.
StoreRating::UrlOpener g_opener = nullptr;

}  // namespace

void StoreRating::SetUrlOpener(UrlOpener opener) {
    g_opener = opener;
}

StoreRating::UrlOpener StoreRating::CurrentUrlOpener() {
    return g_opener;
}

bool StoreRating::IsOpenablePage(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) {
        return false;
    }
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

bool StoreRating::RequestReview(std::string_view pageUrl) {
    AnalyticsSink::Record(AnalyticsSink::Service::Store, AnalyticsSink::Kind::App, EventName);
    if (pageUrl.empty()) {
        Log::Info("StoreRating: no rating page is set; the request is only recorded");
        return false;
    }
    if (!IsOpenablePage(pageUrl)) {
        Log::Warning("StoreRating: the rating page \"{0}\" is not an https address; not opened", pageUrl);
        return false;
    }
    if (g_opener == nullptr) {
        Log::Info("StoreRating: no browser in this run; the request is only recorded");
        return false;
    }
    const std::string url(pageUrl);
    if (!g_opener(url)) {
        Log::Warning("StoreRating: the rating page could not be opened");
        return false;
    }
    Log::Info("StoreRating: opened the rating page");
    return true;
}

}  // namespace platform
