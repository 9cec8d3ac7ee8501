// TemplateFields: the field reader handed to a component factory while a template is built.
#pragma once

#include "platform/resources/JsonFields.hpp"

#include <string>
#include <string_view>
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

// The reads of JsonFields over one component's fields, reporting into the template's build as
// "<file>: <pointer>: <message>". A present field of the wrong type, a missing required field, a bad
// child path or a field the factory never read makes the whole template fail.
class TemplateFields : public JsonFields {
public:
    TemplateFields(const nlohmann::json& object, std::string pointer, std::string typeName,
                   const GameObject& owner, TemplateBuild& build);

    [[nodiscard]] const std::string& TypeName() const { return m_typeName; }
    // The prototype object the component will sit on (read only: names, children built so far).
    [[nodiscard]] const GameObject& Owner() const { return m_owner; }

    // A path ("a/b") to a descendant of the owner, checked once the whole template is built.
    [[nodiscard]] std::string ChildPath(std::string_view key, bool required = false);

    // Called by the loader after the factory: every field it did not read (other than "type") is an
    // error.
    void ReportUnread();

private:
    std::string m_typeName;
    const GameObject& m_owner;
    TemplateBuild& m_build;
};

}  // namespace platform
