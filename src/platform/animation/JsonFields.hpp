// JsonFields: typed reads of one nested JSON object with errors that name the JSON path of the field.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// For component data deeper than one level (animator layers, states, tracks), where TemplateFields
// cannot name the path. Errors are appended to a shared list as "<pointer>: <message>", the pointer
// relative to wherever the caller started (e.g. "/layers/0/states/1/length"). Like TemplateFields, a field
// of the wrong type is an error and its fallback is used, and ReportUnread flags members nobody read.
class JsonFields {
public:
    // Records an error at pointer unless object is a JSON object.
    JsonFields(const nlohmann::json& object, std::string pointer, std::vector<std::string>& errors);

    [[nodiscard]] bool IsObject() const;
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] const std::string& Pointer() const { return m_pointer; }
    [[nodiscard]] std::string PointerOf(std::string_view key) const;

    [[nodiscard]] float Number(std::string_view key, float fallback);
    [[nodiscard]] int Integer(std::string_view key, int fallback);
    [[nodiscard]] bool Bool(std::string_view key, bool fallback);
    [[nodiscard]] std::string String(std::string_view key, std::string fallback);
    [[nodiscard]] glm::vec3 Vec3(std::string_view key, glm::vec3 fallback);
    // A number (min = max) or [min, max] with min <= max.
    [[nodiscard]] glm::vec2 Range(std::string_view key, glm::vec2 fallback);
    // [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
    [[nodiscard]] glm::vec4 Color(std::string_view key, glm::vec4 fallback);
    // The member if it is an array (else an error when present, or when required and absent).
    [[nodiscard]] const nlohmann::json* Array(std::string_view key, bool required);
    // A string that must be present.
    [[nodiscard]] std::string RequireString(std::string_view key);

    void Error(std::string_view key, std::string_view message);
    // Every member not read so far is an error ("unknown field").
    void ReportUnread();

    // Shared value parsers (true on success).
    static bool ReadColor(const nlohmann::json& value, glm::vec4& out);
    static bool ReadVec3(const nlohmann::json& value, glm::vec3& out);

private:
    const nlohmann::json* Lookup(std::string_view key);

    const nlohmann::json& m_object;
    std::string m_pointer;
    std::vector<std::string>& m_errors;
    std::set<std::string, std::less<>> m_read;
};

}  // namespace platform
