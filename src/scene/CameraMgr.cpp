// CameraMgr: orthographic size from the aspect ratio.
#include "scene/CameraMgr.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiCameraBridge.hpp"

void CameraMgr::Init() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        platform::Log::Warning("CameraMgr.Init: no main camera");
        return;
    }
    float aspect =
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
    camera->orthographicSize = aspect > 0.5f ? WideSize : TallSize;
    platform::Canvas::SetDefaultEventCamera(platform::MakeUiEventCamera(*camera));
}
