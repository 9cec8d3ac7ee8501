// SdlBackend: the window backend. An SDL2 window with an OpenGL 3.3 core (or, failing that, OpenGL ES 3.0)
// context, mouse or touch into the pointer, application events, fullscreen keys, and the renderer drawing
// every frame. No SDL or GL types in this header.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/Backend.hpp"
#include "platform/backend/WindowPlacement.hpp"

namespace platform {

class Renderer;

struct SdlOptions {
    // Window size in screen points (the drawable may have more pixels on high-DPI screens).
    glm::ivec2 windowSize{540, 960};
    bool fullscreen = false;
    // Off by default: the engine's frame limiter paces the frames (vsync is refused under Xvfb, and a
    // swap that waits for the screen as well as a limiter that waits for its deadline fight each other).
    bool vsync = false;
    std::string title = "Plateful";
    // Where the last run's window was (its size replaces windowSize): fitted to the displays there are
    // now (FitToDisplays); when it fits none, a window of windowSize opens centred.
    std::optional<PointRect> remembered{};
    // The window's icon, a PNG; none when empty or unreadable (logged).
    std::filesystem::path icon{};
};

// The window class every desktop sees (X11 WM_CLASS, Wayland app id): the desktop entry's
// StartupWMClass and file name.
inline constexpr const char* kWindowClass = "plateful";

// Keys: Esc asks to quit (delivered as AppEvent::Quit, like closing the window); F11 and Alt+Enter toggle
// fullscreen (desktop resolution). The pointer is the left mouse button or the first finger: touches
// are not turned into mouse events (SDL hints), and mouse events SDL still synthesises from touches are
// dropped, so a tap is applied once. Focus changes are delivered only when they change the state.
// Minimising or hiding the window counts as a focus loss; the frame after it blocks in SDL_WaitEvent
// until the window is restored or shown (or a quit arrives), and the time spent there is left out of
// the next frame time, so the game neither runs nor leaps ahead while nobody sees it.
//
// With SDL_VIDEODRIVER=offscreen the window has no display (EGL), yet draws and screenshots the same.
class SdlBackend final : public Backend {
public:
    explicit SdlBackend(SdlOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window, GL context or renderer could be made (the reason is logged); nothing else
    // may be called then but the destructor.
    [[nodiscard]] bool Ok() const;
    // Why Ok() is false, in a sentence for the player ("" when it is true).
    [[nodiscard]] const std::string& Failure() const { return m_failure; }
    [[nodiscard]] std::string_view Name() const override { return "sdl"; }
    // Pumps SDL's events into Input and events, keeps Screen::Size() at the drawable size, and returns
    // the real seconds since the previous frame (at most 0.25, so a stall does not leap the game ahead),
    // less any time waited for a minimised or hidden window to come back.
    float BeginFrame(std::vector<AppEvent>& events) override;
    // Renders the scene and presents it.
    void EndFrame() override;
    [[nodiscard]] int DrawCalls() const override;
    [[nodiscard]] glm::ivec2 ScreenSize() const override;

    // The scene as the last frame showed it, as a PNG (see Renderer::Screenshot).
    bool Screenshot(const std::filesystem::path& file);
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool Fullscreen() const;
    // The window's place to remember: its last rectangle while not fullscreen, maximised or minimised,
    // and whether it is fullscreen now.
    [[nodiscard]] WindowPlacement Placement() const;
    // "OpenGL 3.3 core" or "OpenGL ES 3.0".
    [[nodiscard]] std::string_view ContextName() const;
    [[nodiscard]] Renderer& GetRenderer();
    // Seconds from construction to the first presented frame; 0 before it.
    [[nodiscard]] double FirstPresentSeconds() const;
    [[nodiscard]] int64_t FramesPresented() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_failure;
};

}  // namespace platform
