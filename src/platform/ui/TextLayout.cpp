// TextLayout: greedy line breaking, then placement of the kept lines by the alignment.
#include "platform/ui/TextLayout.hpp"

#include <limits>

namespace platform {
namespace {

// Turns a string of code points into glyph cells placed inside a rectangle. BreakLines cuts the
// text into index ranges with measured widths, Fits judges them against the rectangle, and
// LayoutText breaks at the final size and places the lines it keeps. With best fit on, a search
// over whole sizes runs the first two steps repeatedly beforehand. All of this shares one static
// line buffer, so each break overwrites the lines of the one before, and calls to LayoutText must
// not overlap.
struct Line {
    size_t begin;
    size_t end;  // exclusive; trailing spaces are inside but not measured
    float width;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

float Sum(const std::u32string& text, size_t begin, size_t end, float size, const TextSettings& settings,
          const FontMetrics& metrics) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += metrics.Advance(text[i], size, settings.style);
    }
    return width;
}

// Width of a finished line: trailing spaces take no room.
float Measure(const std::u32string& text, size_t begin, size_t end, float size, const TextSettings& settings,
              const FontMetrics& metrics) {
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return Sum(text, begin, end, size, settings, metrics);
}

bool HasInk(const std::u32string& text, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        if (!IsSpace(text[i])) {
            return true;
        }
    }
    return false;
}

// Breaks text into lines no wider than maxWidth where it wraps. Returns whether a word had to be split
// (a line ended where no space or wide character allowed a break).
bool BreakLines(const std::u32string& text, float size, const TextSettings& settings, float maxWidth,
                const FontMetrics& metrics, std::vector<Line>& lines) {
    lines.clear();
    bool splitWord = false;
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto close = [&](size_t begin, size_t end) {
        lines.push_back({begin, end, Measure(text, begin, end, size, settings, metrics)});
    };
    size_t start = 0;
    // Set after a space and on both sides of a wide character; npos while the current line has no
    // such place.
    size_t breakAt = std::u32string::npos;  // where the line may end (the next line starts here)
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            close(start, i);
            start = i + 1;
            width = 0.0f;
            breakAt = std::u32string::npos;
            continue;
        }
        bool wide = FallbackFontMetrics::IsWide(c);
        // A wide character that opens its line sets no break before itself, since that would leave
        // an empty line.
        if (wide && i > start) {
            breakAt = i;
        }
        float advance = metrics.Advance(c, size, settings.style);
        // HasInk keeps at least one visible character on each wrapped line, so a character wider
        // than the rectangle is still placed and the loop ends. With advances of 10 and maxWidth
        // 30, "a bcd" overflows at c: the line "a " is closed with width 10, and b carries over. A
        // second pass is needed when the carried text plus c is still too wide.
        while (wrap && !IsSpace(c) && width + advance > maxWidth && HasInk(text, start, i)) {
            bool atBreak = breakAt != std::u32string::npos && breakAt > start;
            size_t end = atBreak ? breakAt : i;
            // Reading i - 1 is valid because HasInk has just found a character before i.
            splitWord = splitWord || (!atBreak && !IsSpace(text[i - 1]));
            close(start, end);
            start = end;
            while (start < i && IsSpace(text[start])) {
                ++start;
            }
            // Only the text carried over before c counts here; c itself is added after the loop.
            width = Sum(text, start, i, size, settings, metrics);
            breakAt = std::u32string::npos;
        }
        // Spaces never start a wrap, so they may run past the edge; Measure leaves them out of the
        // line's width.
        width += advance;
        if (IsSpace(c) || wide) {
            breakAt = i + 1;
        }
    }
    // The last line is closed even when empty, so empty text gives one line and "a\n" gives two.
    close(start, text.size());
    return splitWord;
}

// Lines of lineHeight that fit in height one lineStep apart.
int LinesThatFit(float height, float lineHeight, float lineStep) {
    // The small tolerance keeps a line that misses only by float rounding.
    if (height + 1e-3f < lineHeight) {
        return 0;
    }
    // Lines that do not move downwards never run out of room, and the division below needs a
    // positive step.
    if (lineStep <= 0.0f) {
        return std::numeric_limits<int>::max();
    }
    // The first line takes its full height, each further one a step: height 100, line height 40
    // and step 50 give 1 + 60 / 50 = 2 lines.
    return 1 + static_cast<int>((height - lineHeight + 1e-3f) / lineStep);
}

// Height is tested whatever verticalOverflow says, so overflowing text can report that it does not
// fit. Width is tested only without wrapping; a single character too wide for a wrapped line does
// not fail here.
bool Fits(const std::vector<Line>& lines, const TextSettings& settings, const UiRect& rect, float lineHeight,
          float lineStep) {
    if (static_cast<int>(lines.size()) > LinesThatFit(rect.size.y, lineHeight, lineStep)) {
        return false;
    }
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow) {
        for (const Line& line : lines) {
            if (line.width > rect.size.x + 1e-3f) {
                return false;
            }
        }
    }
    return true;
}

std::vector<Line>& Scratch() {
    static std::vector<Line> lines;
    return lines;
}

}  // namespace

void LayoutText(const std::u32string& text, const TextSettings& settings, const UiRect& rect,
                const FontMetrics& metrics, TextLayoutResult& out) {
    out.glyphs.clear();
    std::vector<Line>& lines = Scratch();
    float maxWidth = rect.size.x;

    float size = settings.fontSize;
    if (settings.bestFit) {
        // The largest size that fits without splitting a word ("Rangliste" shrinks rather than wrapping
        // as "Ranglist" over "e"); where every size splits one, the largest that fits at all.
        auto largest = [&](bool wholeWords) {
            int low = settings.minSize;
            // A maxSize below minSize leaves just minSize to try.
            int high = settings.maxSize < low ? low : settings.maxSize;
            int best = -1;
            // Binary search, which relies on larger sizes not fitting once a smaller one fails.
            // From 10 to 40 it tries 25 first, then 33 if that fits or 17 if not.
            while (low <= high) {
                int mid = low + (high - low) / 2;
                auto trial = static_cast<float>(mid);
                bool split = BreakLines(text, trial, settings, maxWidth, metrics, lines);
                float lineHeight = metrics.LineHeight(trial, settings.style);
                if (Fits(lines, settings, rect, lineHeight, lineHeight * settings.lineSpacing) &&
                    !(wholeWords && split)) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            return best;
        };
        int best = largest(true);
        if (best < 0) {
            best = largest(false);
        }
        size = static_cast<float>(best < 0 ? settings.minSize : best);
    }
    // The buffer holds the last size tried, which need not be the one chosen, so the text is
    // broken again.
    BreakLines(text, size, settings, maxWidth, metrics, lines);
    float lineHeight = metrics.LineHeight(size, settings.style);
    float lineStep = lineHeight * settings.lineSpacing;
    out.fontSize = size;
    out.fits = Fits(lines, settings, rect, lineHeight, lineStep);

    size_t kept = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // No room for even one line gives 0, and then nothing is drawn and the height is 0.
        auto room = static_cast<size_t>(LinesThatFit(rect.size.y, lineHeight, lineStep));
        kept = kept < room ? kept : room;
    }
    out.lineCount = static_cast<int>(kept);
    // Three lines of height 40 at step 50 take 2 * 50 + 40 = 140.
    out.height = kept == 0 ? 0.0f : static_cast<float>(kept - 1) * lineStep + lineHeight;
    out.width = 0.0f;

    // Depends on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, so
    // column 1 and row 2.
    auto anchor = static_cast<int>(settings.alignment);
    int column = anchor % 3;  // 0 left, 1 centre, 2 right
    int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    // The y axis points up, so lines go down from top. Text taller than the rectangle spills below
    // it for upper rows, above it for lower rows and both ways for middle rows.
    float top = rect.Max().y;
    if (row == 1) {
        top = rect.Center().y + out.height * 0.5f;
    } else if (row == 2) {
        top = rect.min.y + out.height;
    }
    for (size_t j = 0; j < kept; ++j) {
        const Line& line = lines[j];
        out.width = line.width > out.width ? line.width : out.width;
        float x = rect.min.x;
        if (column == 1) {
            x = rect.Center().x - line.width * 0.5f;
        } else if (column == 2) {
            x = rect.Max().x - line.width;
        }
        float lineTop = top - static_cast<float>(j) * lineStep;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = text[i];
            float advance = metrics.Advance(c, size, settings.style);
            // Characters skipped here still move the pen by their advance below.
            if (!IsSpace(c) && c >= 0x20 && c != 0x200B) {
                out.glyphs.push_back({c, {x, lineTop - lineHeight}, {x + advance, lineTop}});
            }
            x += advance;
        }
    }
}

}  // namespace platform
