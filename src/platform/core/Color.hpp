// Colours: RGBA floats in 0..1, and the HTML hex notation used by templates, sprites and the game.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace platform {

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either letter case); alpha is 1 when not given.
// Nothing for any other text.
[[nodiscard]] std::optional<glm::vec4> ParseHtmlColor(std::string_view text);

}  // namespace platform
