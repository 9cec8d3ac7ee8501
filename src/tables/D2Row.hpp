// One parsed table row (field name -> trimmed value, in field order) and the parsed table itself.
#pragma once

#include "tables/OrderedMap.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The field names of a table, each once, in the order they first appear on the field line.
using D2Fields = std::vector<std::string>;

class D2Row {
public:
    D2Row() = default;
    // values[i] belongs to (*fields)[i]; both have the same length.
    D2Row(std::shared_ptr<const D2Fields> fields, std::vector<std::string> values)
        : m_fields(std::move(fields)), m_values(std::move(values)) {}

    // The value of the field, or nothing when the table has no such field.
    const std::string* Find(std::string_view field) const {
        if (!m_fields) {
            return nullptr;
        }
        for (size_t i = 0; i < m_values.size(); ++i) {
            if ((*m_fields)[i] == field) {
                return &m_values[i];
            }
        }
        return nullptr;
    }

    size_t Size() const { return m_values.size(); }
    const std::string& FieldAt(size_t i) const { return (*m_fields)[i]; }
    const std::string& ValueAt(size_t i) const { return m_values[i]; }

private:
    std::shared_ptr<const D2Fields> m_fields;
    std::vector<std::string> m_values;
};

// Rows keyed by their first value exactly as written (untrimmed), in file order.
using D2Table = OrderedMap<std::string, D2Row>;
