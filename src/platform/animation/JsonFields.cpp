// JsonFields: nested-object reads for component data, reporting "<JSON path>: <problem>".
#include "platform/animation/JsonFields.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/Color.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Reads typed values out of one JSON object, giving the caller's fallback and a recorded error
// when a value does not fit. The typed getters go through Lookup, which notes the key in m_read,
// so ReportUnread has to be called after all the other reads. The object and the error list are
// held by reference and must outlive the reader. The static readers work on a bare value and
// return false without recording an error; they rest on ReadNumbers, which demands the exact
// element count and may have filled part of its output when it fails.
bool ReadNumbers(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string pointer, std::vector<std::string>& errors)
    : m_object(object), m_pointer(std::move(pointer)), m_errors(errors) {
    // A value that is not an object is reported once here; later optional reads then return their
    // fallbacks without adding errors.
    if (!m_object.is_object()) {
        m_errors.push_back((m_pointer.empty() ? std::string("(root)") : m_pointer) + ": expected an object");
    }
}

bool JsonFields::IsObject() const {
    return m_object.is_object();
}

bool JsonFields::Has(std::string_view key) const {
    // This does not mark the key as read, so a member that is only tested with Has is still
    // reported by ReportUnread.
    return m_object.is_object() && m_object.find(key) != m_object.end();
}

std::string JsonFields::PointerOf(std::string_view key) const {
    return m_pointer + JsonPointerStep(key);
}

const nlohmann::json* JsonFields::Lookup(std::string_view key) {
    if (!m_object.is_object()) {
        return nullptr;
    }
    auto found = m_object.find(key);
    if (found == m_object.end()) {
        return nullptr;
    }
    // The key is marked before its type is checked, so a member of the wrong type gets its type
    // error but not an "unknown field" error too.
    m_read.emplace(key);
    return &*found;
}

void JsonFields::Error(std::string_view key, std::string_view message) {
    // An empty key puts the error on the object itself. With pointer "/layers/0", the key "length"
    // is reported at "/layers/0/length".
    m_errors.push_back((key.empty() ? m_pointer : PointerOf(key)) + ": " + std::string(message));
}

float JsonFields::Number(std::string_view key, float fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_number()) {
        Error(key, "expected number");
        return fallback;
    }
    return value->get<float>();
}

int JsonFields::Integer(std::string_view key, int fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    // A number written as 2.0 is stored as floating point and is rejected here, although its value
    // is whole.
    if (!value->is_number_integer()) {
        Error(key, "expected integer");
        return fallback;
    }
    // Reading 64 bits first lets the range test see a value such as 3000000000 before it is
    // narrowed to int.
    auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Error(key, "integer out of range");
        return fallback;
    }
    return static_cast<int>(number);
}

bool JsonFields::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Error(key, "expected true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonFields::String(std::string_view key, std::string fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        Error(key, "expected string");
        return fallback;
    }
    return value->get<std::string>();
}

std::string JsonFields::RequireString(std::string_view key) {
    // Absence is reported here and a wrong type by String, so either problem gives one error and
    // an empty result. A present but empty string is accepted.
    if (!Has(key)) {
        Error(key, "missing field");
        return {};
    }
    return String(key, {});
}

glm::vec3 JsonFields::Vec3(std::string_view key, glm::vec3 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    glm::vec3 out(0.0f);
    if (!ReadVec3(*value, out)) {
        Error(key, "expected an array of 3 numbers");
        return fallback;
    }
    return out;
}

glm::vec2 JsonFields::Range(std::string_view key, glm::vec2 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    // A plain 5 becomes {5, 5}, so callers can handle fixed and varying values alike.
    if (value->is_number()) {
        float number = value->get<float>();
        return {number, number};
    }
    float pair[2] = {0.0f, 0.0f};
    if (!ReadNumbers(*value, pair, 2)) {
        Error(key, "expected a number or [min, max]");
        return fallback;
    }
    // Equal bounds pass; a reversed pair such as [3, 1] is an error and is not swapped.
    if (pair[0] > pair[1]) {
        Error(key, "min is greater than max");
        return fallback;
    }
    return {pair[0], pair[1]};
}

glm::vec4 JsonFields::Color(std::string_view key, glm::vec4 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    glm::vec4 out(1.0f);
    if (!ReadColor(*value, out)) {
        Error(key, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
        return fallback;
    }
    return out;
}

// A null result covers both an absent member and one of the wrong type; the pointer otherwise
// refers into the object being read, not to a copy.
const nlohmann::json* JsonFields::Array(std::string_view key, bool required) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        if (required) {
            Error(key, "missing field");
        }
        return nullptr;
    }
    if (!value->is_array()) {
        Error(key, "expected array");
        return nullptr;
    }
    return value;
}

void JsonFields::ReportUnread() {
    if (!m_object.is_object()) {
        return;
    }
    for (const auto& [key, value] : m_object.items()) {
        if (m_read.find(key) == m_read.end()) {
            Error(key, "unknown field");
        }
    }
}

bool JsonFields::ReadColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        // out is assigned only when parsing succeeds, so a bad string leaves the caller's value as
        // it was.
        std::optional<glm::vec4> color = ParseHtmlColor(value.get_ref<const std::string&>());
        if (color) {
            out = *color;
        }
        return color.has_value();
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The size test makes the first call fail on three elements before it writes anything, and the
    // second call then reads them. [1, 0, 0] gives (1, 0, 0, 1), opaque by default.
    if (ReadNumbers(value, channels, 4) || ReadNumbers(value, channels, 3)) {
        out = {channels[0], channels[1], channels[2], value.size() == 4 ? channels[3] : 1.0f};
        return true;
    }
    return false;
}

bool JsonFields::ReadVec3(const nlohmann::json& value, glm::vec3& out) {
    // Reading into a local array keeps out unchanged if a later element is not a number.
    float numbers[3] = {0.0f, 0.0f, 0.0f};
    if (!ReadNumbers(value, numbers, 3)) {
        return false;
    }
    out = {numbers[0], numbers[1], numbers[2]};
    return true;
}

}  // namespace platform
