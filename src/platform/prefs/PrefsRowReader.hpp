// Reading one stored preference value per its row's type column, converting what can be converted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3_stmt;

namespace platform {

class PrefsRowReader {
public:
    using Value = std::variant<int, float, std::string>;

    // `problem` is empty for a clean row. A row with a problem and a value was converted (text "42"
    // in an int row reads 42, an out-of-range number is clamped); one without a value is skipped.
    struct Result {
        std::optional<Value> value;
        std::string problem;
    };

    // The value in column 2 of the statement's current row, read as type ("int", "float", "string").
    static Result Read(std::string_view type, sqlite3_stmt* stmt);
    // A column as text (any storage class converted by SQLite), empty for NULL.
    static std::string_view Text(sqlite3_stmt* stmt, int column);
};

}  // namespace platform
