// ComponentRegistry: type names of template components mapped to the factories that build them from JSON.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

class TemplateFields;

// Filled by explicit calls at start-up (the platform's own types, then the game's), never by static
// initialisers. Templates name a type with "type": "<Name>"; an unknown name fails the template.
class ComponentRegistry {
public:
    // Builds one component from its fields, or returns nullptr after reporting why through fields.Error.
    // Factories only read fields and set members: no subscriptions or scene access (that is for Awake),
    // since templates are built once and then only copied.
    using Factory = std::function<std::unique_ptr<Component>(TemplateFields&)>;

    // The registry Resources::LoadTemplate builds with.
    static ComponentRegistry& Global();

    // factory: any callable taking TemplateFields& and returning std::unique_ptr<T> (or one convertible
    // to std::unique_ptr<Component>). Registering a name again replaces it (logged as a warning).
    template <typename T, typename F>
    void Register(std::string name, F factory) {
        static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must derive from platform::Component");
        Add(std::move(name),
            [build = std::move(factory)](TemplateFields& fields) -> std::unique_ptr<Component> {
                return build(fields);
            });
    }
    // A type without fields: default-constructed.
    template <typename T>
    void Register(std::string name) {
        Register<T>(std::move(name), [](TemplateFields&) { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory factory);
    void Remove(std::string_view name);

    [[nodiscard]] const Factory* Find(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Every registered name, sorted.
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace platform
