// TemplateFields: typed, path-reporting reads of one component's JSON fields while a template is built.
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

class GameObject;

// What one template load collects: every error, and the child paths to check once the tree is whole.
struct TemplateBuild {
    struct ChildReference {
        const GameObject* from;
        std::string path;
        std::string pointer;
    };

    std::string file;  // as shown in messages, e.g. "templates/Plate.json"
    std::vector<std::string> errors;
    std::vector<ChildReference> references;

    // Records "<file>: <pointer>: <message>" (the root's pointer shows as "(root)").
    void Fail(std::string_view pointer, std::string_view message);
};

// Handed to a component factory. Optional fields fall back when absent; a present field of the wrong
// type, a missing required field, a bad child path or a field the factory never read makes the whole
// template fail, with the file and the JSON path of the field in the message.
class TemplateFields {
public:
    TemplateFields(const nlohmann::json& object, std::string pointer, std::string typeName,
                   const GameObject& owner, TemplateBuild& build);

    [[nodiscard]] const std::string& TypeName() const { return m_typeName; }
    // The prototype object the component will sit on (read only: names, children built so far).
    [[nodiscard]] const GameObject& Owner() const { return m_owner; }
    [[nodiscard]] bool Has(std::string_view key) const;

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
    // A path ("a/b") to a descendant of the owner, checked once the whole template is built.
    [[nodiscard]] std::string ChildPath(std::string_view key, bool required = false);
    // The whole JSON object, for factories with free-form data; every field then counts as read.
    [[nodiscard]] const nlohmann::json& Raw();

    // Reports a problem of the factory's own (a value out of range, a bad combination).
    void Error(std::string_view key, std::string_view message);
    [[nodiscard]] bool Failed() const { return m_failed; }
    // Called by the loader after the factory: every field it did not read is an error.
    void ReportUnread();

private:
    const nlohmann::json* Lookup(std::string_view key);
    [[nodiscard]] std::string PointerOf(std::string_view key) const;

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

    const nlohmann::json& m_object;
    std::string m_pointer;
    std::string m_typeName;
    const GameObject& m_owner;
    TemplateBuild& m_build;
    std::set<std::string, std::less<>> m_read;
    bool m_readAll = false;
    bool m_failed = false;
};

// "~" and "/" escaped as JSON pointers need ("~0", "~1").
[[nodiscard]] std::string JsonPointerStep(std::string_view key);

}  // namespace platform
