// UiRoot: the root canvas and its panels.
#include "platform/ui/UiRoot.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

// Builds a canvas object, then hands it to a panel pass that looks up each name among the direct
// children and creates what is absent. Running the pass again adds no duplicates, because an
// existing child is reused.
GameObject& CreateUiRoot(Scene& scene, std::string name, Transform* parent, int sortOrder) {
    GameObject& root = scene.CreateObject(std::move(name), parent);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    root.AddComponent<GraphicRaycaster>();
    EnsureUiPanels(root);
    return root;
}

void EnsureUiPanels(GameObject& root) {
    for (std::string_view name : kUiPanelNames) {
        Transform* panel = nullptr;
        for (int i = 0; i < root.transform().ChildCount(); ++i) {
            if (root.transform().GetChild(i)->gameObject().Name() == name) {
                panel = root.transform().GetChild(i);
                break;
            }
        }
        if (panel == nullptr) {
            GameObject& created = root.CreateChild(std::string(name));
            RectTransform* rect = created.GetComponent<RectTransform>();
            (rect != nullptr ? *rect : created.AddComponent<RectTransform>()).SetFullStretch();
            panel = &created.transform();
        }
        // Moving each panel to the end in turn leaves them in array order, whatever order they
        // were found in: SystemPanel moves last and so ends up last.
        panel->SetAsLastSibling();
    }
}

}  // namespace platform
