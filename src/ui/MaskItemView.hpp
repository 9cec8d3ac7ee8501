// MaskItemView: one pooled dimming mask, lent by WindowMgr to a masked window while it is open.
#pragma once

#include "platform/core/Watched.hpp"
#include "ui/WindowType.hpp"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// Owned by WindowMgr's pool; its object (made from the shared template "WindowMask") lives in the UI
// and is hidden, not destroyed, while free.
class MaskItemView {
public:
    explicit MaskItemView(platform::GameObject& itemGO);

    platform::Watched<platform::GameObject> ItemGO;
    UIMaskState State = UIMaskState::None;

    // The mask object still exists (it goes only with the whole UI, e.g. a scene torn down in tests).
    [[nodiscard]] bool Alive() const;

    // Names it "Mask", moves it into the window's panel (local layout kept) directly behind the window,
    // marks it used and shows it.
    void SetData(platform::Transform& winTR);
    // Marks it free and hides it.
    void ClearData();

private:
};
