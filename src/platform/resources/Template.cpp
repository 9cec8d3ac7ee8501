// Template: the JSON-to-prototype builder and its error reporting.
#include "platform/resources/Template.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Builds a template's prototype tree from JSON. Template::Parse reads the text, makes the root
// object and passes it to Node, which applies the node's own members and then recurses through
// Children; components come from the registry's factories, which read their fields through
// TemplateFields. Errors and child paths all collect in one shared TemplateBuild, and a bad part
// is skipped while the walk goes on. Only after the walk does Parse check the child paths, and it
// hands out the tree only if no error was recorded.
class Builder {
public:
    Builder(const ComponentRegistry& registry, TemplateBuild& build) : m_registry(registry), m_build(build) {}

    // Fills object from node; errors are recorded, building goes on to find more.
    void Node(const json& node, const std::string& pointer, GameObject& object) {
        if (!node.is_object()) {
            m_build.Fail(pointer, "expected object");
            return;
        }
        // Only rejects unknown members. The known ones are handled below in a fixed order,
        // whatever their order in the file, so a new member needs both an entry here and a step
        // below. The name is accepted here but read by Name, because an object is given its name
        // when it is created.
        for (const auto& [key, value] : node.items()) {
            if (key != "name" && key != "active" && key != "transform" && key != "rect" &&
                key != "components" && key != "children") {
                m_build.Fail(pointer + JsonPointerStep(key), "unknown member");
            }
        }
        if (auto active = node.find("active"); active != node.end()) {
            if (active->is_boolean()) {
                object.SetActive(active->get<bool>());
            } else {
                m_build.Fail(pointer + "/active", "expected true or false");
            }
        }
        if (auto placement = node.find("transform"); placement != node.end()) {
            Placement(*placement, pointer + "/transform", object.transform());
        }
        if (auto rect = node.find("rect"); rect != node.end()) {
            // Checked here so that the error points at /rect; ComponentFrom would report an
            // unknown type at /rect/type, a member the file does not have.
            if (m_registry.Contains("RectTransform")) {
                ComponentFrom(*rect, pointer + "/rect", "RectTransform", object);
            } else {
                m_build.Fail(pointer + "/rect", "no RectTransform component type is registered");
            }
        }
        if (auto components = node.find("components"); components != node.end()) {
            Components(*components, pointer + "/components", object);
        }
        // Children come last, so this node's component factories run before its children exist.
        // That is why a child path is only recorded during the walk and looked up at the end of
        // Parse.
        if (auto children = node.find("children"); children != node.end()) {
            Children(*children, pointer + "/children", object);
        }
    }

    // The node's name, or nothing (recorded) when it has none.
    std::optional<std::string> Name(const json& node, const std::string& pointer) {
        if (!node.is_object()) {
            return std::nullopt;  // reported by Node
        }
        auto name = node.find("name");
        if (name == node.end()) {
            m_build.Fail(pointer + "/name", "missing member");
            return std::nullopt;
        }
        if (!name->is_string()) {
            m_build.Fail(pointer + "/name", "expected string");
            return std::nullopt;
        }
        return name->get<std::string>();
    }

private:
    bool Vec3(const json& value, const std::string& pointer, glm::vec3& out) {
        // The size test must come before the indexing, since reading past the end of a const json
        // array is undefined. out is written only when all three elements are numbers.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            m_build.Fail(pointer, "expected an array of 3 numbers");
            return false;
        }
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }

    // Each member is optional, and one that is missing or bad leaves that part of the transform as
    // it was.
    void Placement(const json& node, const std::string& pointer, Transform& transform) {
        if (!node.is_object()) {
            m_build.Fail(pointer, "expected object");
            return;
        }
        for (const auto& [key, value] : node.items()) {
            glm::vec3 v(0.0f);
            if (key == "position") {
                if (Vec3(value, pointer + "/position", v)) {
                    transform.SetLocalPosition(v);
                }
            } else if (key == "rotation") {
                if (Vec3(value, pointer + "/rotation", v)) {
                    transform.SetLocalEulerAngles(v);
                }
            } else if (key == "scale") {
                if (Vec3(value, pointer + "/scale", v)) {
                    transform.SetLocalScale(v);
                }
            } else {
                m_build.Fail(pointer + JsonPointerStep(key), "unknown member");
            }
        }
    }

    void Components(const json& list, const std::string& pointer, GameObject& object) {
        if (!list.is_array()) {
            m_build.Fail(pointer, "expected array");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            // Pointers grow with the walk: the second component of the root's first child is
            // reported at /children/0/components/1.
            std::string at = pointer + "/" + std::to_string(i);
            if (!entry.is_object()) {
                m_build.Fail(at, "expected object");
                continue;
            }
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                m_build.Fail(at + "/type", type == entry.end() ? "missing member" : "expected string");
                continue;
            }
            ComponentFrom(entry, at, type->get<std::string>(), object);
        }
    }

    // Serves both "rect", whose type is fixed by the caller, and the entries of "components". The
    // component is attached only after passing every check, so a failure leaves the object without
    // it.
    void ComponentFrom(const json& fieldsJson, const std::string& pointer, const std::string& type,
                       GameObject& object) {
        if (!fieldsJson.is_object()) {
            m_build.Fail(pointer, "expected object");
            return;
        }
        const ComponentRegistry::Factory* factory = m_registry.Find(type);
        if (factory == nullptr) {
            m_build.Fail(pointer + "/type", "unknown component type '" + type + "'");
            return;
        }
        TemplateFields fields(fieldsJson, pointer, type, object, m_build);
        std::unique_ptr<Component> component;
        try {
            component = (*factory)(fields);
        } catch (const std::exception& error) {
            // Returns before ReportUnread: a factory that threw midway may not have reached its
            // remaining fields, and they would be reported as unknown.
            fields.Error("", std::string("building ") + type + " failed: " + error.what());
            return;
        }
        // Has to wait until the factory has returned, since until then any field might still be
        // read.
        fields.ReportUnread();
        if (fields.Failed()) {
            return;
        }
        if (component == nullptr) {
            fields.Error("", "the " + type + " factory built nothing");
            return;
        }
        // A trial copy, compared only with null. It makes a type that cannot be copied fail at
        // load instead of when the template is instantiated.
        if (component->Clone() == nullptr) {
            fields.Error("", "component type " + type + " cannot be copied (it needs a Clone override)");
            return;
        }
        object.AddComponent(std::move(component));
    }

    void Children(const json& list, const std::string& pointer, GameObject& object) {
        if (!list.is_array()) {
            m_build.Fail(pointer, "expected array");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = pointer + "/" + std::to_string(i);
            std::optional<std::string> name = Name(list[i], at);
            // A child without a usable name is still created, with an empty one, so that errors
            // deeper in its subtree are found too. The recorded error makes Parse drop the whole
            // tree later.
            GameObject& child = object.CreateChild(name.value_or(std::string()));
            Node(list[i], at, child);
        }
    }

    // Both references are borrowed, so the registry and the build must outlive the builder.
    const ComponentRegistry& m_registry;
    TemplateBuild& m_build;
};

}  // namespace

std::unique_ptr<Template> Template::Parse(std::string_view text, std::string_view file,
                                          const ComponentRegistry& registry, std::string path) {
    TemplateBuild build;
    build.file = std::string(file);
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        // Broken syntax ends the load at once, as there is no document to walk; later errors are
        // gathered first.
        Log::Error("{0}: malformed JSON: {1}", file, error.what());
        return nullptr;
    }

    Builder builder(registry, build);
    std::optional<std::string> name = builder.Name(document, "");
    std::unique_ptr<GameObject> root = GameObject::NewPrototype(name.value_or(std::string()));
    builder.Node(document, "", *root);
    // Runs once the tree is whole, so a path may name a child built after the component that asked
    // for it. Each reference holds a bare pointer into the tree, so root must still be alive here.
    for (const TemplateBuild::ChildReference& reference : build.references) {
        if (reference.from->Find(reference.path) == nullptr) {
            build.Fail(reference.pointer,
                       "no child '" + reference.path + "' under '" + reference.from->Name() + "'");
        }
    }
    if (!build.errors.empty()) {
        for (const std::string& error : build.errors) {
            Log::Error(error);
        }
        return nullptr;
    }
    // With no path given, the file label becomes the template's path.
    return std::make_unique<Template>(path.empty() ? std::string(file) : std::move(path), std::move(root));
}

}  // namespace platform
