// Util's deep find, scale and invariant-culture number parsing.
#include "frame/Util.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/ParseNumber.hpp"

#include <glm/vec3.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view kFormatError = "Input string was not in a correct format.";
constexpr std::string_view kOverflowError = "Value was either too large or too small for a Double.";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// True when text is digits with an optional point and fraction (at least one digit) and an optional
// exponent: the only shapes accepted before from_chars reads them (it would also take "inf" or "nan").
bool IsPlainNumber(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == text.size();
}

// The power of ten of the first non-zero digit of a plain number, plus one ("123" is 3, "0.05" is -1),
// with the exponent added; saturates far beyond a double's range.
int64_t FirstDigitPlace(std::string_view text) {
    int64_t place = 0;
    bool seenPoint = false;
    bool found = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!found && c == '0') {
            if (seenPoint) {
                --place;
            }
        } else if (!seenPoint) {
            found = true;
            ++place;
        } else {
            found = true;
        }
    }
    int64_t exponent = 0;
    if (i < text.size()) {
        bool negative = i + 1 < text.size() && text[i + 1] == '-';
        for (size_t j = i + 1; j < text.size(); ++j) {
            if (text[j] >= '0' && text[j] <= '9' && exponent < 1000000) {
                exponent = exponent * 10 + (text[j] - '0');
            }
        }
        place += negative ? -exponent : exponent;
    }
    return place;
}

// Why text (already trimmed) is not a double, or nothing with the value set.
std::string_view Parse(std::string_view text, double& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "Infinity")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return {};
    }
    if (EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return {};
    }
    // Thousands separators may stand only right after a digit of the integral part ("1,234.5").
    std::string withoutGroups;
    if (text.find(',') != std::string_view::npos) {
        bool inIntegral = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ',') {
                if (!inIntegral || i == 0 || text[i - 1] < '0' || text[i - 1] > '9') {
                    return kFormatError;
                }
                continue;
            }
            if (c == '.' || c == 'e' || c == 'E') {
                inIntegral = false;
            }
            withoutGroups.push_back(c);
        }
        text = withoutGroups;
    }
    if (!IsPlainNumber(text)) {
        return kFormatError;
    }
    double parsed = 0.0;
    auto [end, error] = platform::ParseNumber(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        // Too large (an error) or too small (0): the decimal place of the first significant digit tells.
        if (FirstDigitPlace(text) > 0) {
            return kOverflowError;
        }
        parsed = 0.0;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return kFormatError;
    }
    value = negative ? -parsed : parsed;
    return {};
}

}  // namespace

platform::Transform* Util::DeepFind(const platform::Transform& transform, std::string_view Name) {
    if (platform::Transform* direct = transform.Find(Name)) {
        return direct;
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (platform::Transform* found = DeepFind(*transform.GetChild(i), Name)) {
            return found;
        }
    }
    return nullptr;
}

void Util::SetScale(platform::Transform& transform, float scale) {
    transform.SetLocalScale(glm::vec3(scale, scale, scale));
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
    std::string_view text = str;
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::string_view failure = Parse(text, value);
    if (failure.empty()) {
        return true;
    }
    value = 0.0;
    platform::Log::Error(std::string(str) + " Error:" + std::string(failure));
    return false;
}
