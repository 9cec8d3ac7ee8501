// ToolMgr's delayed calls, texts, colours and arithmetic (the random helpers are in ToolMgrRandom.cpp).
#include "frame/ToolMgr.hpp"

#include "frame/CoDelegator.hpp"
#include "frame/NumberFormat.hpp"
#include "frame/ObjectPool.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Log.hpp"
#include "tables/RefUnits.hpp"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <limits>

namespace {

// Formats durations, numbers and colours as text, parses colours, interpolates and sums integers,
// and hands delayed calls to CoDelegator and used objects to ObjectPool. The number texts divide
// by 1000 while counting the steps, and GetUnit turns that count into a suffix. Interpolated
// values and durations pass through the truncating helpers, so no out-of-range float reaches an
// integer cast.
int ChannelByte(float channel) {
    float clamped = std::isnan(channel) ? 0.0f : std::fmin(std::fmax(channel, 0.0f), 1.0f);
    // A channel of 0.5 gives 127.5, which rounds to the even 128, written as 80 in hex.
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

// Float to int32 the way the game expects for in-range values (truncation toward zero); out-of-range
// values and NaN are clamped instead of being undefined.
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    // Strictly below, unlike the upper test: -2^63 is itself a valid int64 and goes through the
    // cast.
    if (value < -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

}  // namespace

platform::RoutineHandle ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
    return CoDelegator::StartRoutine(CoDelegator::Delay(std::move(callBack), delayTime));
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) {
    if (_second == 0.0f && !containZero) {
        return "--:--";
    }
    // The dashes above need exactly 0, so 0.4 truncates to 0 here and still reads "00:00"; 75.9
    // becomes 75 and reads "01:15".
    int32_t total = TruncateToInt(static_cast<double>(_second));
    int32_t m = total / 60;
    int32_t s = total % 60;
    // A leading "0" for up to 599 s (not 600) and for one-digit seconds.
    return fmt::format("{0}{1}:{2}{3}", total <= 599 ? "0" : "", m, s <= 9 ? "0" : "", s);
}

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
    const double limit = std::pow(10.0, unitCount);
    if (num < limit) {
        return NumberFormat::Format(num, getFloat ? "#0.0" : "#0");
    }
    if (!std::isfinite(num)) {
        // Dividing would never bring it below the limit.
        return NumberFormat::Format(num, "#0");
    }
    int units = 0;
    // With unitCount 3, 1234567 becomes 1234.567 and then 1.234567, so units is 2 and the text
    // starts with "1.23".
    do {
        num /= 1000.0;
        ++units;
    } while (num >= limit);

    std::string_view format = "#0.00";
    if (num >= 100.0) {
        // From 100 up one decimal is enough, and none when the first decimal digit is 0: 123.456
        // takes "#0.0", 123.04 takes "#0".
        double firstDecimal = std::trunc((num - std::trunc(num)) * 10.0);
        format = firstDecimal > 0.0 ? "#0.0" : "#0";
    }
    std::string text = NumberFormat::Format(num, format);
    // Whole-number texts must skip the trimming, or "120" would lose its last zero and read "12".
    if (format != "#0") {
        // "12.00" -> "12", "2.50" -> "2.5", "1.23" stays.
        while (text.size() > 1) {
            char last = text.back();
            if (last == '0') {
                text.pop_back();
            } else {
                // Dropping the decimal point ends the loop, so "100.0" stops at "100" and keeps
                // its own zeros.
                if (last < '0' || last > '9') {
                    text.pop_back();
                }
                break;
            }
        }
    }
    return text + GetUnit(units);
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) {
    const double limit = std::pow(10.0, unitCount);
    int units = 0;
    // The finite test keeps infinity out of the loop, which would never end for it. Numbers below
    // the limit keep units at 0 and so get no suffix.
    if (num >= limit && std::isfinite(num)) {
        do {
            num /= 1000.0;
            ++units;
        } while (num >= limit);
    }
    return NumberFormat::Format(num, "0") + GetUnit(units);
}

std::string ToolMgr::GetUnit(int Units) {
    if (Units < 1 || static_cast<size_t>(Units) >= RefUnits::cacheMap.Size()) {
        return {};
    }
    // Steps count from 1 but the rows are fetched from 0, so one division by 1000 reads GetRef(0).
    const RefUnits* row = RefUnits::GetRef(Units - 1);
    return row != nullptr ? row->Part : std::string();
}

glm::vec4 ToolMgr::HexToColor(std::string_view hex) {
    std::optional<glm::vec4> color = platform::ParseHtmlColor(hex);
    if (!color) {
        platform::Log::Error("Hex " + std::string(hex) + " To Color Failed!");
        return glm::vec4(0.0f);
    }
    return *color;
}

std::string ToolMgr::ColorToHex(const glm::vec4& color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g),
                       ChannelByte(color.b));
}

int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    // In double the difference of two int32 values is exact, where b - a in int32 could overflow.
    // A NaN t passes both tests above and ends as 0.
    return TruncateToInt(static_cast<double>(a) +
                         (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t));
}

int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    // A double holds whole numbers exactly only up to 2^53, so larger results can be slightly off;
    // the early returns keep both ends exact.
    return TruncateToInt64(static_cast<double>(a) +
                           (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t));
}

int32_t ToolMgr::GetValue(int32_t BaseValue, int32_t perGroupAdd, int32_t GroupNum, int32_t lv) {
    assert(GroupNum > 0 && "ToolMgr::GetValue: GroupNum (steps per group) must be positive");
    // Where assert is compiled out, this still prevents a division by zero below.
    if (GroupNum <= 0) {
        return BaseValue;
    }
    // 32-bit wrapping arithmetic, done in unsigned so that an overflow wraps instead of being undefined.
    auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    int32_t q = lv / GroupNum;
    int32_t r = lv - q * GroupNum;
    // The growth summed over the q full groups, perGroupAdd * (0 + 1 + ... + (q - 1)). The product
    // turns signed before the halving so that a negative perGroupAdd halves correctly.
    int32_t h = static_cast<int32_t>(u(perGroupAdd) * u(q) * u(q - 1)) / 2;
    // Full groups, then the r steps left over, then the starting BaseValue. GetValue(10, 5, 3, 7)
    // has q = 2, r = 1, h = 5: 3 * (20 + 5) + 1 * (10 + 10) + 10 = 105.
    uint32_t result = u(GroupNum) * (u(q) * u(BaseValue) + u(h)) +
                      u(r) * (u(BaseValue) + u(q) * u(perGroupAdd)) + u(BaseValue);
    return static_cast<int32_t>(result);
}

void ToolMgr::Recycle(platform::GameObject*& o) {
    if (o == nullptr) {
        return;
    }
    ObjectPool::Instance().Recycle(*o, false);
    // The parameter is a reference, so a second call through the same variable stops at the null
    // test instead of recycling the object twice.
    o = nullptr;
}
