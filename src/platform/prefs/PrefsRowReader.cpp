// Lenient reading of stored preference rows whose value does not match their type column.
#include "platform/prefs/PrefsRowReader.hpp"

#include "platform/core/ParseNumber.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace platform {

std::string_view PrefsRowReader::Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) {
        return {};
    }
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size. The view points into SQLite's memory, so it must be copied before the
    // statement steps on or is finalized.
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

namespace {

// Takes the text only when from_chars uses all of it: "42" gives 42, while "42 " and "4.5" give
// nothing. A number too big for long long also gives nothing, and ReadIntRow then tries it as a
// real.
std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    double value = 0.0;
    auto [end, error] = ParseNumber(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int ClampToInt(long long value) {
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "no";
    }
}

PrefsRowReader::Result ReadIntRow(sqlite3_stmt* stmt, int storage) {
    std::string_view text = PrefsRowReader::Text(stmt, 2);
    std::optional<double> real;
    if (storage == SQLITE_INTEGER || (storage != SQLITE_FLOAT && ParseInteger(text))) {
        long long wide = storage == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 2) : *ParseInteger(text);
        int value = ClampToInt(wide);
        // Only an integer that fits is a clean row. 3000000000 is reported as read as 2147483647,
        // and the text "42" is reported even though nothing was lost.
        if (storage == SQLITE_INTEGER && value == wide) {
            return {value, {}};
        }
        return {value, fmt::format("holds {0} value '{1}'; read as {2}", StorageName(storage), text, value)};
    }
    real = storage == SQLITE_FLOAT ? std::optional<double>(sqlite3_column_double(stmt, 2)) : ParseReal(text);
    // NaN has to stop here: fmin and fmax return their other operand for it, so it would come out
    // as INT_MAX.
    if (!real || !std::isfinite(*real)) {
        return {std::nullopt,
                fmt::format("holds {0} value '{1}' that is no number; skipped", StorageName(storage), text)};
    }
    // Clamped before the cast, because casting a double outside int's range is undefined. The cast
    // then drops the fraction: 3.9 reads as 3.
    double clamped = std::fmax(static_cast<double>(INT_MIN), std::fmin(static_cast<double>(INT_MAX), *real));
    int value = static_cast<int>(clamped);
    return {value, fmt::format("holds {0} value '{1}'; read as {2}", StorageName(storage), text, value)};
}

PrefsRowReader::Result ReadFloatRow(sqlite3_stmt* stmt, int storage) {
    std::string_view text = PrefsRowReader::Text(stmt, 2);
    std::optional<double> real;
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
        real = sqlite3_column_double(stmt, 2);
    } else {
        real = ParseReal(text);
    }
    if (!real) {
        return {std::nullopt,
                fmt::format("holds {0} value '{1}' that is no number; skipped", StorageName(storage), text)};
    }
    // Infinity and NaN pass through as they are; a finite 1e300 becomes FLT_MAX.
    double clamped = std::isfinite(*real) ? std::fmax(-FLT_MAX, std::fmin(FLT_MAX, *real)) : *real;
    auto value = static_cast<float>(clamped);
    if (storage == SQLITE_FLOAT && clamped == *real) {
        return {value, {}};
    }
    return {value, fmt::format("holds {0} value '{1}'; read as {2}", StorageName(storage), text, value)};
}

}  // namespace

PrefsRowReader::Result PrefsRowReader::Read(std::string_view type, sqlite3_stmt* stmt) {
    // Taken before any call to Text: once SQLite has converted a column, its reported type is
    // undefined.
    int storage = sqlite3_column_type(stmt, 2);
    if (storage == SQLITE_NULL) {
        return {std::nullopt, "holds no value; skipped"};
    }
    if (type == "int") {
        return ReadIntRow(stmt, storage);
    }
    if (type == "float") {
        return ReadFloatRow(stmt, storage);
    }
    if (type == "string") {
        std::string text(PrefsRowReader::Text(stmt, 2));
        if (storage == SQLITE_TEXT) {
            return {std::move(text), {}};
        }
        return {text, fmt::format("holds {0} value; read as the text '{1}'", StorageName(storage), text)};
    }
    // The CHECK in our own table refuses other types, but CheckSchema compares only column names
    // and the primary key, so a table created elsewhere can still bring one here.
    return {std::nullopt, "has an unknown type; skipped"};
}

}  // namespace platform
