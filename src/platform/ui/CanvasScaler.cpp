// CanvasScaler: scale factor of a reference-resolution canvas on a given screen.
#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform {

// Turns the width and height ratios of screen to reference into one scale, by the smaller, the
// larger or a blend of the two.
float CanvasScaleFactor(glm::vec2 screenSize, const CanvasScalerSettings& settings) {
    // Keeps the divisors at 1 or more, even for a zero or negative reference.
    glm::vec2 reference = glm::max(settings.referenceResolution, glm::vec2(1.0f));
    float byWidth = screenSize.x / reference.x;
    float byHeight = screenSize.y / reference.y;
    switch (settings.matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = std::clamp(settings.matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 give logs 1 and -1, which cancel to scale 1; a plain average
    // would give 1.25.
    float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
    return std::exp2(logScale);
}

}  // namespace platform
