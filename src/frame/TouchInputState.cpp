// TouchInputState: press first, then a release that follows a seen press.
#include "frame/TouchInputState.hpp"

#include "frame/PlayerInputMgr.hpp"
#include "platform/input/Input.hpp"

void TouchInputState::TrackPointer() {
    if (platform::Input::PointerDown()) {
        HasDown = true;
        Click(SendType::PlayerClickDown);
    }
    if (platform::Input::PointerUp() && HasDown) {
        HasDown = false;
        PlayerInputMgr::Instance().DrawTr = nullptr;
        Click(SendType::PlayerClickUp);
    }
}
