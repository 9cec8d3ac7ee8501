// Backend: what the engine needs from a platform (events, frame time, screen size, presenting); SDL and
// headless implement it.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace platform {

enum class AppEvent { Quit, FocusLost, FocusGained };

class Backend {
public:
    virtual ~Backend() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;
    // First step of every frame: hands pointer events to Input::Feed*, appends application events in the
    // order they happened, keeps Screen::Size() current, and returns the real seconds since the previous
    // frame (the fixed frame time when headless). The engine, not the backend, caps the frame rate.
    virtual float BeginFrame(std::vector<AppEvent>& events) = 0;
    // Last step of every frame: draw and present. Nothing when there is no window.
    virtual void EndFrame() {}
    // Draw calls the last EndFrame made (0 without a window).
    [[nodiscard]] virtual int DrawCalls() const { return 0; }
    // Drawable size in pixels.
    [[nodiscard]] virtual glm::ivec2 ScreenSize() const = 0;
};

}  // namespace platform
