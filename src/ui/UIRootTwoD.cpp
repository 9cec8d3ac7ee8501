// UIRootTwoD: the one-root rule, panel look-up, window placement and the UI camera's placement.
#include "ui/UIRootTwoD.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Watched.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "scene/ShowFlyEffectMgr.hpp"

#include <glm/geometric.hpp>

namespace {

// Set in Awake and read through Instance(), which takes a null from Live() to mean that there is
// no root.
platform::Watched<UIRootTwoD> s_instance;

// Looks at direct children only and returns the first with that name. A miss is logged but not
// fatal: Awake stores the null, and SortWindow later turns away windows of that type.
platform::Transform* ChildNamed(platform::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        platform::Transform* child = parent.GetChild(i);
        if (child->gameObject().Name() == name) {
            return child;
        }
    }
    platform::Log::Error("{0}: the UI root has no child \"{1}\"", parent.gameObject().Name(), name);
    return nullptr;
}

}  // namespace

UIRootTwoD::~UIRootTwoD() = default;

UIRootTwoD* UIRootTwoD::Instance() {
    UIRootTwoD* live = s_instance.Live();
    if (live == nullptr) {
        // The watched root is gone, so the stale entry is dropped before null is returned.
        s_instance.Reset();
    }
    return live;
}

void UIRootTwoD::Awake() {
    // A second root leaves before it touches s_instance, the registered camera or the
    // keep-across-loads flag, so those stay with the first one.
    if (Instance() != nullptr && Instance() != this) {
        gameObject().GetScene()->Destroy(&gameObject());
        platform::Log::Warning(" UIRoot2D Already Awaked !!! ");
        return;
    }
    s_instance = this;
    platform::Transform& root = transform();
    normalCanvas = ChildNamed(root, "NormalPanel");
    modalCanvas = ChildNamed(root, "ModalPanel");
    tipCanvas = ChildNamed(root, "TipsPanel");
    systemCanvas = ChildNamed(root, "SystemPanel");
    if (platform::GameObject* cameraObject = gameObject().Find("UICamera")) {
        UICamera = cameraObject->GetComponent<platform::Camera>();
    }
    if (UICamera != nullptr) {
        UICamera->projection = platform::CameraProjection::Orthographic;
        // It converts points only; the 3D view stays with the main camera.
        UICamera->SetEnabled(false);
        // Placed here as well as in LateUpdate, so that the camera already fits the screen when it
        // is registered on the next line.
        PlaceCamera();
        ShowFlyEffectMgr::Instance().registeredUiCamera = UICamera;
    }
    // The flag goes on the topmost ancestor, since a parent removed by a scene load would take
    // this object with it.
    platform::Transform* top = &root;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    top->gameObject().SetKeepAcrossLoads(true);
}

void UIRootTwoD::LateUpdate() {
    PlaceCamera();
}

void UIRootTwoD::PlaceCamera() {
    if (UICamera == nullptr) {
        return;
    }
    glm::vec2 size(platform::Screen::Size());
    // Looking down -z at the canvas plane (z = 0) from in front of it, one world unit per pixel. Checked
    // every frame: the canvas (its parent) moves itself when the screen changes.
    glm::vec3 eye(size.x * 0.5f, size.y * 0.5f, 1000.0f);
    platform::Transform& placement = UICamera->transform();
    // The size was stored from this same expression, so it can be compared exactly; the position
    // is read back through the parent's transform and gets a tolerance. On a 1920 x 1080 screen
    // the size is 540 and the eye (960, 540, 1000), so the view spans y from 0 to 1080.
    if (UICamera->orthographicSize == size.y * 0.5f && glm::length(placement.Position() - eye) < 0.01f) {
        return;
    }
    UICamera->orthographicSize = size.y * 0.5f;
    UICamera->nearClip = 1.0f;
    UICamera->farClip = 2000.0f;
    placement.SetPosition(eye);
    // glm::quat takes w first, so this is the identity rotation, which looks down -z.
    placement.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

platform::Transform* UIRootTwoD::Panel(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    // Reached by a value that matches no case above; such a window goes to the normal panel.
    return normalCanvas;
}

void UIRootTwoD::SortWindow(platform::Transform& winTransform, WindowType winType) {
    platform::Transform* panel = Panel(winType);
    // Without a panel the window keeps the parent it had.
    if (panel == nullptr) {
        platform::Log::Error("{0}: no panel for its window type", winTransform.gameObject().Name());
        return;
    }
    winTransform.SetParent(panel, false);
}

void RegisterUIRootTwoD(platform::ComponentRegistry& registry) {
    registry.Register<UIRootTwoD>(std::string(UIRootTwoD::TypeName));
}
