// Names of the enumerations that table columns hold, so rows can read them by name.
#pragma once

#include "platform/core/InvariantText.hpp"

#include <optional>
#include <string_view>
#include <utility>

// Specialised next to each enumeration a table reads:
//   Name   - the enumeration's type name, used in messages;
//   Values - every value with its name, as written in the tables (case is ignored when reading).
template <typename E>
struct RefEnumInfo;

// The value whose name matches the text ignoring case, or nothing.
template <typename E>
std::optional<E> ParseRefEnum(std::string_view text) {
    for (const auto& [name, value] : RefEnumInfo<E>::Values) {
        if (platform::EqualsIgnoreCase(name, text)) {
            return value;
        }
    }
    return std::nullopt;
}
