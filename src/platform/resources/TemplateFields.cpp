// TemplateFields: a component's field reads, reported into the template being built.
#include "platform/resources/TemplateFields.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.hpp"

namespace platform {

// Ties one component's field reads to the template being built: errors and child paths go into the
// same TemplateBuild that the builder fills, so Template::Parse can judge them together once the
// tree is complete.
void TemplateBuild::Fail(std::string_view pointer, std::string_view message) {
    errors.push_back(file + ": " + (pointer.empty() ? std::string("(root)") : std::string(pointer)) + ": " +
                     std::string(message));
}

TemplateFields::TemplateFields(const nlohmann::json& object, std::string pointer, std::string typeName,
                               const GameObject& owner, TemplateBuild& build)
    : JsonFields(object, std::move(pointer), build.errors, build.file + ": "),
      m_typeName(std::move(typeName)),
      m_owner(owner),
      m_build(build) {}

std::string TemplateFields::ChildPath(std::string_view key, bool required) {
    if (!Has(key)) {
        if (required) {
            Error(key, "missing field");
        }
        return {};
    }
    std::string path = Get<std::string>(key, std::string());
    // An empty path names no child, so there is nothing to check later. Others are stored with
    // their JSON pointer, so that a failed lookup can still name the field.
    if (!path.empty()) {
        m_build.references.push_back({&m_owner, path, PointerOf(key)});
    }
    return path;
}

void TemplateFields::ReportUnread() {
    JsonFields::ReportUnread("type", "unknown field for " + m_typeName);
}

}  // namespace platform
