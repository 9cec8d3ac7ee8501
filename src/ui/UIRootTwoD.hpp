// UIRootTwoD: the root of the game's 2D interface: the screen canvas with its four panels, the window
// placement into them, and the UI camera.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Lifetime.hpp"
#include "ui/WindowType.hpp"

#include <string_view>

namespace platform {
class Camera;
class ComponentRegistry;
class Transform;
}  // namespace platform

// Sits on the root object of the UI template ("templates/ui/UIRoot": a screen canvas with a
// KoGraphicRaycaster, the children "NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel" in draw order
// and a child "UICamera" with a Camera). The first one to wake becomes Instance and keeps its object
// across scene loads; any later one destroys its object at once and logs " UIRoot2D Already Awaked !!! ".
//
// The UI camera does not draw: screen canvases are drawn over the scene by the renderer. It is kept
// disabled and placed so that its screen <-> world conversions match the canvas's world space (screen
// pixels, origin bottom-left, y up), which is what code converting between the 3D scene and the UI uses.
class UIRootTwoD : public platform::Cloneable<UIRootTwoD> {
public:
    static constexpr std::string_view TypeName = "UIRootTwoD";

    platform::Transform* normalCanvas = nullptr;
    platform::Transform* modalCanvas = nullptr;
    platform::Transform* tipCanvas = nullptr;
    platform::Transform* systemCanvas = nullptr;
    platform::Camera* UICamera = nullptr;

    UIRootTwoD() = default;
    // Copies nothing: the copy finds its own panels.
    UIRootTwoD(const UIRootTwoD& other) : platform::Cloneable<UIRootTwoD>(other) {}
    ~UIRootTwoD() override;

    // The live root, or nullptr.
    [[nodiscard]] static UIRootTwoD* Instance();

    // The panel of a window type (nullptr when the template lacks it).
    [[nodiscard]] platform::Transform* Panel(WindowType winType) const;
    // Re-parents the window under its panel keeping its local layout (not its world position).
    void SortWindow(platform::Transform& winTransform, WindowType winType);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PlaceCamera();
};

void RegisterUIRootTwoD(platform::ComponentRegistry& registry);
