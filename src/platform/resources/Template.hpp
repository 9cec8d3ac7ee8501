// Template: a parsed template (prefab) held as a prototype object tree, copied into the scene on demand.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.hpp"

namespace platform {

class ComponentRegistry;

// Immutable once built. Its objects belong to no scene: their components were made by the registry's
// factories but never run; Scene::Instantiate copies them (Component::Clone) and the copies run.
class Template {
public:
    Template(std::string path, std::unique_ptr<GameObject> root)
        : m_path(std::move(path)), m_root(std::move(root)) {}

    // The resource path it was loaded from ("templates/Plate"), or the label given to Parse.
    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] const std::string& Name() const { return m_root->Name(); }
    [[nodiscard]] const GameObject& Root() const { return *m_root; }

    // Builds a template from JSON text. file names it in messages ("templates/Plate.json"). On any
    // problem every error is logged as "<file>: <JSON path>: <what>" and the result is nullptr: there is
    // never a partly built template.
    //
    // Format of a node (the root and every entry of "children"):
    //   "name": string (required), "active": bool (default true),
    //   "transform": {"position": [x,y,z], "rotation": [ex,ey,ez] (degrees), "scale": [x,y,z]},
    //   "rect": {...}: fields of the component registered as "RectTransform", added to the node before
    //           the listed components (a template using "rect" fails while no such type is registered),
    //   "components": [{"type": "<registered name>", <fields>...}, ...],
    //   "children": [<node>, ...].
    // Any other member is an error, as is a field a component's factory did not read.
    [[nodiscard]] static std::unique_ptr<Template> Parse(std::string_view text, std::string_view file,
                                                         const ComponentRegistry& registry,
                                                         std::string path = {});

private:
    std::string m_path;
    std::unique_ptr<GameObject> m_root;
};

}  // namespace platform
