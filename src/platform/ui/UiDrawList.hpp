// UiDrawList: one canvas's graphics in draw order with what the canvas groups and clip masks above them
// say, rebuilt by Canvas::BuildDrawList for the event system and the renderer.
#pragma once

#include <vector>

#include "platform/ui/UiRect.hpp"

namespace platform {

class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    // Product of the canvas-group alphas above it (already multiplied into Graphic::Mesh colours).
    float alpha = 1.0f;
    // No canvas group above says otherwise.
    bool interactable = true;
    bool blocksRaycasts = true;
    // Index into UiDrawList::clips, or -1 when nothing clips it.
    int clip = -1;
};

// The graphic pointers are valid until the end of the frame the list was built in (destroyed objects are
// freed then); rebuild the list each frame rather than keeping it.
struct UiDrawList {
    // Back to front: hierarchy order (depth-first, parents before children, siblings in order).
    std::vector<UiDrawItem> items;
    // Clip rectangles in screen pixels (y down), each already cut by the ones it lies in.
    std::vector<UiRect> clips;
};

}  // namespace platform
