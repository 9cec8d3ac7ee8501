// TemplateFields: typed field reads with JSON-pointer error messages.
#include "platform/resources/TemplateFields.hpp"

#include "platform/core/Color.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/GameObject.hpp"

namespace platform {
namespace {

template <size_t N, typename Vec>
const char* ReadNumbers(const nlohmann::json& value, Vec& out, const char* problem) {
    if (!value.is_array() || value.size() != N) {
        return problem;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) {
            return problem;
        }
        out[static_cast<typename Vec::length_type>(i)] = value[i].get<float>();
    }
    return nullptr;
}

}  // namespace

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

void TemplateBuild::Fail(std::string_view pointer, std::string_view message) {
    errors.push_back(file + ": " + (pointer.empty() ? std::string("(root)") : std::string(pointer)) + ": " +
                     std::string(message));
}

TemplateFields::TemplateFields(const nlohmann::json& object, std::string pointer, std::string typeName,
                               const GameObject& owner, TemplateBuild& build)
    : m_object(object),
      m_pointer(std::move(pointer)),
      m_typeName(std::move(typeName)),
      m_owner(owner),
      m_build(build) {}

bool TemplateFields::Has(std::string_view key) const {
    return m_object.is_object() && m_object.find(key) != m_object.end();
}

const nlohmann::json* TemplateFields::Lookup(std::string_view key) {
    if (!m_object.is_object()) {
        return nullptr;
    }
    auto found = m_object.find(key);
    if (found == m_object.end()) {
        return nullptr;
    }
    m_read.emplace(key);
    return &*found;
}

std::string TemplateFields::PointerOf(std::string_view key) const {
    return m_pointer + JsonPointerStep(key);
}

void TemplateFields::Error(std::string_view key, std::string_view message) {
    m_failed = true;
    m_build.Fail(key.empty() ? m_pointer : PointerOf(key), message);
}

glm::vec4 TemplateFields::Color(std::string_view key, glm::vec4 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_string()) {
        if (std::optional<glm::vec4> parsed = ParseHtmlColor(value->get_ref<const std::string&>())) {
            return *parsed;
        }
    }
    glm::vec4 color(1.0f);
    glm::vec3 rgb(1.0f);
    if (ReadNumbers<4>(*value, color, "") == nullptr) {
        return color;
    }
    if (ReadNumbers<3>(*value, rgb, "") == nullptr) {
        return glm::vec4(rgb, 1.0f);
    }
    Error(key, "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    return fallback;
}

std::string TemplateFields::ChildPath(std::string_view key, bool required) {
    if (!Has(key)) {
        if (required) {
            Error(key, "missing field");
        }
        return {};
    }
    std::string path = Get<std::string>(key, std::string());
    if (!path.empty()) {
        m_build.references.push_back({&m_owner, path, PointerOf(key)});
    }
    return path;
}

const nlohmann::json& TemplateFields::Raw() {
    m_readAll = true;
    return m_object;
}

void TemplateFields::ReportUnread() {
    if (m_readAll || !m_object.is_object()) {
        return;
    }
    for (const auto& [key, value] : m_object.items()) {
        if (key != "type" && m_read.find(key) == m_read.end()) {
            Error(key, "unknown field for " + m_typeName);
        }
    }
}

const char* TemplateFields::Read(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) {
        return "expected true or false";
    }
    out = value.get<bool>();
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, int& out) {
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return "integer out of range";
        }
        out = static_cast<int>(number);
        return nullptr;
    }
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

const char* TemplateFields::Read(const nlohmann::json& value, float& out) {
    if (!value.is_number()) {
        return "expected number";
    }
    out = value.get<float>();
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, double& out) {
    if (!value.is_number()) {
        return "expected number";
    }
    out = value.get<double>();
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) {
        return "expected string";
    }
    out = value.get<std::string>();
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, glm::vec2& out) {
    return ReadNumbers<2>(value, out, "expected an array of 2 numbers");
}

const char* TemplateFields::Read(const nlohmann::json& value, glm::vec3& out) {
    return ReadNumbers<3>(value, out, "expected an array of 3 numbers");
}

const char* TemplateFields::Read(const nlohmann::json& value, glm::vec4& out) {
    return ReadNumbers<4>(value, out, "expected an array of 4 numbers");
}

const char* TemplateFields::Read(const nlohmann::json& value, std::vector<float>& out) {
    if (!value.is_array()) {
        return "expected an array of numbers";
    }
    out.clear();
    for (const auto& item : value) {
        if (!item.is_number()) {
            return "expected an array of numbers";
        }
        out.push_back(item.get<float>());
    }
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, std::vector<int>& out) {
    if (!value.is_array()) {
        return "expected an array of integers";
    }
    out.clear();
    for (const auto& item : value) {
        int number = 0;
        if (Read(item, number) != nullptr) {
            return "expected an array of integers";
        }
        out.push_back(number);
    }
    return nullptr;
}

const char* TemplateFields::Read(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array()) {
        return "expected an array of strings";
    }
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
