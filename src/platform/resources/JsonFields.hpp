// JsonFields: typed reads of one JSON object's fields, with errors that name the JSON path of the field.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The one reader of component data: a template's component fields (TemplateFields builds on it) and the
// nested objects inside them (animator layers, states, tracks). Optional fields fall back when absent; a
// present field of the wrong type is an error and its fallback is used; ReportUnread flags members
// nobody read. Errors are appended to a shared list as "<prefix><pointer>: <message>", the pointer
// relative to wherever the caller started (e.g. "/layers/0/states/1/length"; "(root)" when empty).
class JsonFields {
public:
    // Records an error at pointer unless object is a JSON object.
    JsonFields(const nlohmann::json& object, std::string pointer, std::vector<std::string>& errors,
               std::string prefix = {});

    [[nodiscard]] bool IsObject() const;
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] const std::string& Pointer() const { return m_pointer; }
    [[nodiscard]] std::string PointerOf(std::string_view key) const;

    // Supported T: bool, int, float, double, std::string, glm::vec2/3/4 (arrays of 2/3/4 numbers),
    // std::vector<float>, std::vector<int>, std::vector<std::string>.
    template <typename T>
    [[nodiscard]] T Get(std::string_view key, T fallback) {
        const nlohmann::json* value = Lookup(key);
        if (value == nullptr) {
            return fallback;
        }
        T out{};
        if (const char* problem = Read(*value, out)) {
            Error(key, problem);
            return fallback;
        }
        return out;
    }
    // A field that must be present ("missing field" otherwise).
    template <typename T>
    [[nodiscard]] T Require(std::string_view key) {
        if (!Has(key)) {
            Error(key, "missing field");
            return T{};
        }
        return Get<T>(key, T{});
    }
    // [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
    [[nodiscard]] glm::vec4 Color(std::string_view key, glm::vec4 fallback);
    // A number (min = max) or [min, max] with min <= max.
    [[nodiscard]] glm::vec2 Range(std::string_view key, glm::vec2 fallback);
    // The member if it is an array (else an error when present, or when required and absent).
    [[nodiscard]] const nlohmann::json* Array(std::string_view key, bool required);
    // A string naming one of the given values.
    template <typename E>
    [[nodiscard]] E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names,
                         E fallback) {
        if (!Has(key)) {
            return fallback;
        }
        std::string text = Get<std::string>(key, std::string());
        for (const auto& [name, value] : names) {
            if (name == text) {
                return value;
            }
        }
        std::string expected = "expected one of";
        for (const auto& entry : names) {
            expected += (&entry == names.begin() ? " " : ", ") + std::string(entry.first);
        }
        Error(key, expected);
        return fallback;
    }
    // The whole JSON object, for free-form data; every field then counts as read.
    [[nodiscard]] const nlohmann::json& Raw();

    // Reports a problem at the field (or at the object itself for an empty key).
    void Error(std::string_view key, std::string_view message);
    // Takes an error a nested reader already wrote as "<pointer>: <message>" (its pointers starting at
    // this object's own pointer).
    void AddNested(std::string_view error);
    [[nodiscard]] bool Failed() const { return m_failed; }
    // Every member not read so far, except `ignored`, is an error (`message`).
    void ReportUnread(std::string_view ignored = {}, std::string_view message = "unknown field");

    // The value parsers behind Get and Color: nullptr on success, else the problem.
    static const char* Read(const nlohmann::json& value, bool& out);
    static const char* Read(const nlohmann::json& value, int& out);
    static const char* Read(const nlohmann::json& value, float& out);
    static const char* Read(const nlohmann::json& value, double& out);
    static const char* Read(const nlohmann::json& value, std::string& out);
    static const char* Read(const nlohmann::json& value, glm::vec2& out);
    static const char* Read(const nlohmann::json& value, glm::vec3& out);
    static const char* Read(const nlohmann::json& value, glm::vec4& out);
    static const char* Read(const nlohmann::json& value, std::vector<float>& out);
    static const char* Read(const nlohmann::json& value, std::vector<int>& out);
    static const char* Read(const nlohmann::json& value, std::vector<std::string>& out);
    // A colour in any of the forms Color takes (true on success).
    static bool ReadColor(const nlohmann::json& value, glm::vec4& out);

private:
    const nlohmann::json* Lookup(std::string_view key);

    const nlohmann::json& m_object;
    std::string m_pointer;
    std::vector<std::string>& m_errors;
    std::string m_prefix;
    std::set<std::string, std::less<>> m_read;
    bool m_readAll = false;
    bool m_failed = false;
};

// "~" and "/" escaped as JSON pointers need ("~0", "~1").
[[nodiscard]] std::string JsonPointerStep(std::string_view key);

}  // namespace platform
