// Screen: the column of a display and the size bookkeeping.
#include "platform/core/Screen.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

// A 1920x1080 display gives widest = 810 and a left band of (1920 - 810) / 2 = 555, so the column
// is {555, 0} with size 810x1080. At 540x960 widest is 720, so the whole display is used.
ScreenColumn Screen::ColumnOf(glm::ivec2 display) {
    display = glm::max(display, glm::ivec2(1));
    const int widest = std::max(1, static_cast<int>(std::lround(static_cast<double>(display.y) * MaxAspect)));
    if (display.x <= widest) {
        return {{0, 0}, display};
    }
    return {{(display.x - widest) / 2, 0}, {widest, display.y}};
}

void Screen::SetDisplaySize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    Set(size, ColumnOf(size));
}

void Screen::SetSize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    Set(size, {{0, 0}, size});
}

void Screen::Set(glm::ivec2 display, ScreenColumn column) {
    // Compared before the new values are stored, so setting the same size again leaves the
    // revision alone and triggers no new layout.
    if (display != s_display || column.origin != s_column.origin || column.size != s_column.size) {
        ++s_revision;
    }
    s_display = display;
    s_column = column;
}

}  // namespace platform
