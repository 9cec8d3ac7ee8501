// JsonFields: typed field reads with JSON-pointer error messages.
#include "platform/resources/JsonFields.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/Color.hpp"

namespace platform {
namespace {

// Typed getters find a member through Lookup, which also records it as read, then hand it to a
// Read overload that returns null on success or a problem text. Problems go to Error, which marks
// the reader as failed and appends to the caller's shared list; reading carries on, so one pass
// can collect several problems. ReportUnread belongs last, after the wanted fields have been asked
// for. The object and the error list are held by reference and must outlive the reader.
template <size_t N, typename Vec>
const char* ReadNumbers(const nlohmann::json& value, Vec& out, const char* problem) {
    if (!value.is_array() || value.size() != N) {
        return problem;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) {
            return problem;
        }
        // Stored as each element is checked, so [1, "x"] changes the first component although the
        // read fails; Get and Range drop such a partial result.
        out[static_cast<typename Vec::length_type>(i)] = value[i].get<float>();
    }
    return nullptr;
}

}  // namespace

// Escapes in a single pass, so the tilde of an escape is not escaped again: "a/b~c" becomes
// "/a~1b~0c".
std::string JsonPointerStep(std::string_view key) {
    std::string step = "/";
    for (char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string pointer, std::vector<std::string>& errors,
                       std::string prefix)
    : m_object(object), m_pointer(std::move(pointer)), m_errors(errors), m_prefix(std::move(prefix)) {
    // Construction still completes; optional reads on a non-object then find nothing and return
    // their fallbacks.
    if (!m_object.is_object()) {
        Error("", "expected an object");
    }
}

bool JsonFields::IsObject() const {
    return m_object.is_object();
}

bool JsonFields::Has(std::string_view key) const {
    // Does not mark the member as read, so a field that is only probed here still shows up in
    // ReportUnread.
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
    // Marked before the type is checked, so a field of the wrong type is not reported a second
    // time as unknown.
    m_read.emplace(key);
    return &*found;
}

void JsonFields::Error(std::string_view key, std::string_view message) {
    m_failed = true;
    // With pointer "/layers/0" and key "length" the error names "/layers/0/length".
    const std::string pointer = key.empty() ? m_pointer : PointerOf(key);
    m_errors.push_back(m_prefix + (pointer.empty() ? std::string("(root)") : pointer) + ": " +
                       std::string(message));
}

void JsonFields::AddNested(std::string_view error) {
    m_failed = true;
    // The nested text already carries its full pointer, so only the prefix goes in front.
    m_errors.push_back(m_prefix + std::string(error));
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

glm::vec2 JsonFields::Range(std::string_view key, glm::vec2 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number()) {
        float number = value->get<float>();
        return {number, number};
    }
    glm::vec2 pair(0.0f);
    // The empty problem text only serves as a non-null failure mark; the message below covers both
    // accepted forms.
    if (ReadNumbers<2>(*value, pair, "") != nullptr) {
        Error(key, "expected a number or [min, max]");
        return fallback;
    }
    // Equal ends pass, so [2, 2] means the same as a plain 2.
    if (pair.x > pair.y) {
        Error(key, "min is greater than max");
        return fallback;
    }
    return pair;
}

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

const nlohmann::json& JsonFields::Raw() {
    // Once the whole object is handed out, the reader cannot tell which members are used, so the
    // unread check is switched off.
    m_readAll = true;
    return m_object;
}

void JsonFields::ReportUnread(std::string_view ignored, std::string_view message) {
    // A non-object was already reported by the constructor and has no members to list.
    if (m_readAll || !m_object.is_object()) {
        return;
    }
    for (const auto& [key, value] : m_object.items()) {
        if (key != ignored && m_read.find(key) == m_read.end()) {
            Error(key, message);
        }
    }
}

bool JsonFields::ReadColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        std::optional<glm::vec4> color = ParseHtmlColor(value.get_ref<const std::string&>());
        if (color) {
            out = *color;
        }
        // A string is settled here and never tried as an array.
        return color.has_value();
    }
    glm::vec4 rgba(1.0f);
    glm::vec3 rgb(1.0f);
    // The exact length picks the form, and the temporaries keep out untouched on failure. [1, 0,
    // 0] fails here, matches below and becomes (1, 0, 0, 1).
    if (ReadNumbers<4>(value, rgba, "") == nullptr) {
        out = rgba;
        return true;
    }
    if (ReadNumbers<3>(value, rgb, "") == nullptr) {
        out = glm::vec4(rgb, 1.0f);
        return true;
    }
    return false;
}

const char* JsonFields::Read(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) {
        return "expected true or false";
    }
    out = value.get<bool>();
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, int& out) {
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return "integer out of range";
        }
        out = static_cast<int>(number);
        return nullptr;
    }
    // Negative integers land here. A number written as 2.0 is stored as floating point, so it
    // falls through to "expected integer".
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return "integer out of range";
        }
        out = static_cast<int>(number);
        return nullptr;
    }
    return "expected integer";
}

const char* JsonFields::Read(const nlohmann::json& value, float& out) {
    // Integers count as numbers too, so 3 reads as 3.0.
    if (!value.is_number()) {
        return "expected number";
    }
    out = value.get<float>();
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, double& out) {
    if (!value.is_number()) {
        return "expected number";
    }
    out = value.get<double>();
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) {
        return "expected string";
    }
    out = value.get<std::string>();
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, glm::vec2& out) {
    return ReadNumbers<2>(value, out, "expected an array of 2 numbers");
}

const char* JsonFields::Read(const nlohmann::json& value, glm::vec3& out) {
    return ReadNumbers<3>(value, out, "expected an array of 3 numbers");
}

const char* JsonFields::Read(const nlohmann::json& value, glm::vec4& out) {
    return ReadNumbers<4>(value, out, "expected an array of 4 numbers");
}

const char* JsonFields::Read(const nlohmann::json& value, std::vector<float>& out) {
    if (!value.is_array()) {
        return "expected an array of numbers";
    }
    // Cleared only once the value is known to be an array. A bad item later leaves the earlier
    // ones in out, which Get discards.
    out.clear();
    for (const auto& item : value) {
        if (!item.is_number()) {
            return "expected an array of numbers";
        }
        out.push_back(item.get<float>());
    }
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, std::vector<int>& out) {
    if (!value.is_array()) {
        return "expected an array of integers";
    }
    out.clear();
    for (const auto& item : value) {
        int number = 0;
        // Uses the int overload, so an out-of-range number also fails, under the list's general
        // message.
        if (Read(item, number) != nullptr) {
            return "expected an array of integers";
        }
        out.push_back(number);
    }
    return nullptr;
}

const char* JsonFields::Read(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array()) {
        return "expected an array of strings";
    }
    // An empty array succeeds and gives an empty list.
    out.clear();
    for (const auto& item : value) {
        if (!item.is_string()) {
            return "expected an array of strings";
        }
        out.push_back(item.get<std::string>());
    }
    return nullptr;
}

}  // namespace platform
