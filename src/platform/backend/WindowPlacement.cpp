// WindowPlacement: the text form in the preferences and the fit to the displays.
#include "platform/backend/WindowPlacement.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include <fmt/format.h>

namespace platform {
namespace {

// Area the two rectangles share, or 0 when they lie apart or only touch. Both sides are tested
// before multiplying, because rectangles apart on both axes give two negative sides and their
// product would be positive.
long long Overlap(const PointRect& a, const PointRect& b) {
    const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::string WindowPlacement::ToText() const {
    return fmt::format("{},{},{},{},{}", rect.x, rect.y, rect.w, rect.h, fullscreen ? 1 : 0);
}

std::optional<WindowPlacement> WindowPlacement::FromText(std::string_view text) {
    std::array<int, 5> values{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < values.size(); ++i) {
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = next;
        if (i + 1 < values.size()) {
            // The end test comes first so that text cut short, such as "120,80", is refused
            // without reading past its last character.
            if (at == end || *at != ',') {
                return std::nullopt;
            }
            ++at;
        }
    }
    // Anything left after the fifth number is refused, and so is a fullscreen value such as 2.
    if (at != end || values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1)) {
        return std::nullopt;
    }
    return WindowPlacement{{values[0], values[1], values[2], values[3]}, values[4] == 1};
}

std::optional<PointRect> FitToDisplays(const std::optional<PointRect>& remembered,
                                       const std::vector<PointRect>& displays) {
    if (!remembered || displays.empty()) {
        return std::nullopt;
    }
    const PointRect* best = nullptr;
    long long bestOverlap = 0;
    for (const PointRect& display : displays) {
        const long long overlap = Overlap(*remembered, display);
        // The strict comparison leaves out displays with no overlap and keeps the earlier display
        // on a tie.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &display;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    PointRect fitted = *remembered;
    // The size shrinks before the position is clamped, or the upper bound could fall below the
    // lower one. A width of 1200 on a 1000-wide display at x 0 becomes 1000, which leaves x no
    // value but 0.
    fitted.w = std::min(fitted.w, best->w);
    fitted.h = std::min(fitted.h, best->h);
    fitted.x = std::clamp(fitted.x, best->x, best->x + best->w - fitted.w);
    fitted.y = std::clamp(fitted.y, best->y, best->y + best->h - fitted.h);
    return fitted;
}

}  // namespace platform
