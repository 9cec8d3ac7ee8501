// MaskItemView: placing a mask behind its window and freeing it.
#include "ui/MaskItemView.hpp"

#include "platform/core/GameObject.hpp"

MaskItemView::MaskItemView(platform::GameObject& itemGO) : ItemGO(&itemGO) {}

bool MaskItemView::Alive() const {
    return ItemGO.Live() != nullptr;
}

void MaskItemView::SetData(platform::Transform& winTR) {
    if (!Alive()) {
        return;
    }
    platform::Transform& self = ItemGO->transform();
    ItemGO->SetName("Mask");
    self.SetParent(winTR.Parent(), false);
    // Directly behind the window: just before it among the panel's children, the window and everything
    // else keeping their order.
    int window = winTR.GetSiblingIndex();
    int own = self.GetSiblingIndex();
    self.SetSiblingIndex(own < window ? window - 1 : window);
    State = UIMaskState::Use;
    ItemGO->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (Alive()) {
        ItemGO->SetActive(false);
    }
}
