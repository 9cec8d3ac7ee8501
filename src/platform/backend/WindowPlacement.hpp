// WindowPlacement: where the window opens: the size, position and fullscreen state of the last run,
// kept in the preferences and fitted to the displays there are now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A rectangle in screen points (the desktop's coordinates, shared by every display).
struct PointRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PointRect&, const PointRect&) = default;
};

struct WindowPlacement {
    // The window's rectangle when it is not fullscreen (a fullscreen window remembers where it returns to).
    PointRect rect;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;

    // The preferences key and its text form, "x,y,w,h,fullscreen" (e.g. "120,80,540,960,0").
    static constexpr std::string_view PrefsKey = "WindowPlacement";
    [[nodiscard]] std::string ToText() const;
    // Nothing for text that is not five whole numbers with a positive size.
    [[nodiscard]] static std::optional<WindowPlacement> FromText(std::string_view text);
};

// The rectangle to open at, given the remembered one and the usable area of each display now:
// - on the display it overlaps most, clamped to that display's size and moved inside it;
// - nothing (let the system centre a window of the default size) when there is no remembered rectangle,
//   no display, or the remembered one overlaps no display at all (a monitor that was unplugged).
[[nodiscard]] std::optional<PointRect> FitToDisplays(const std::optional<PointRect>& remembered,
                                                     const std::vector<PointRect>& displays);

}  // namespace platform
