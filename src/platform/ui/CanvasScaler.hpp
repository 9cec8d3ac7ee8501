// CanvasScaler: the rule that turns a screen size into the scale of a canvas laid out at a reference size.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

// MatchWidthOrHeight blends, in log space, between scaling by the width ratio (match 0) and by the
// height ratio (match 1). Expand takes the smaller ratio, so the whole reference rectangle always fits on
// the screen and the canvas grows along the other axis; Shrink takes the larger ratio.
//
// Expand is the default for the game's canvases: no fixed blend keeps a 1080x1920 layout on screen from a
// 300x1200 window (it needs the width ratio) to a 1600x500 one (it needs the height ratio); Expand is the
// same as matching the width on screens narrower than the reference and the height on wider ones.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

struct CanvasScalerSettings {
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // 0..1, MatchWidthOrHeight only

    friend bool operator==(const CanvasScalerSettings&, const CanvasScalerSettings&) = default;
};

// Screen pixels per canvas unit for a screen of that size (both > 0).
[[nodiscard]] float CanvasScaleFactor(glm::vec2 screenSize, const CanvasScalerSettings& settings);

}  // namespace platform
