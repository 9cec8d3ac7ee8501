// CameraMgr: orthographic size from the aspect ratio, redone on a resize.
#include "scene/CameraMgr.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiCameraBridge.hpp"

#include <algorithm>

// Keeps the main camera's view fitted to the screen's shape. Init does the first sizing and hands
// the camera to the UI; Update compares the screen's revision with the one Size stored, so it
// recalculates only after a change and only once a first sizing has succeeded.
float CameraMgr::OrthographicSizeFor(float aspect) {
    const float size = aspect > 0.5f ? WideSize : TallSize;
    // The negated comparison also catches a NaN aspect, along with zero and negative ones, before
    // the division.
    if (!(aspect > 0.0f)) {
        return size;
    }
    // Half the visible width is size times aspect. At aspect 0.45 the minimum of 1.74375 asks for
    // 3.875, which wins over TallSize.
    return std::max(size, MinHalfWidth / aspect);
}

void CameraMgr::Init() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        platform::Log::Warning("CameraMgr.Init: no main camera");
        return;
    }
    Size();
    platform::Canvas::SetDefaultEventCamera(platform::MakeUiEventCamera(*camera));
}

void CameraMgr::Update() {
    if (m_sized && m_sizedAt != platform::Screen::Revision()) {
        Size();
    }
}

void CameraMgr::Size() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    float aspect =
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
    camera->orthographicSize = OrthographicSizeFor(aspect);
    m_sized = true;
    m_sizedAt = platform::Screen::Revision();
}
