// WebBackend: the browser backend (WebAssembly build only). A WebGL 2 context on the page's canvas,
// mouse and the first finger into the pointer, page visibility as focus, the canvas sized to its CSS
// box times the device pixel ratio, fullscreen, and a lost WebGL context rebuilt when the browser gives
// it back. No emscripten or GL types in this header.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/backend/Backend.hpp"

namespace platform {

class Renderer;

struct WebOptions {
    // The canvas element, as a CSS selector.
    const char* canvas = "#canvas";
    // Device pixels per CSS pixel at most: a phone's 3x costs a software renderer nine times the pixels
    // of 1x for a picture the eye barely tells from 2x.
    float maxPixelRatio = 2.0f;
};

// Focus: the page turning hidden (another tab, the phone's home screen, the browser minimised) or being
// left (pagehide) is a focus loss; visible again is a gain. While hidden the browser stops calling
// frames, so a loss is handed to the urgent-frame callback at once (the app runs one frame there, in
// which the game saves) rather than waiting for a frame that may never come. The hidden time is left
// out of the next frame time.
//
// Pointer: the left mouse button, or the first finger down until it lifts (other fingers are ignored);
// touches do not also arrive as mouse events (their defaults are prevented).
//
// Keys: F11 toggles fullscreen (the browser's own fullscreen of the canvas).
//
// A lost WebGL context stops drawing (the game goes on); when the context is restored the renderer is
// made again, which repaints its atlases.
class WebBackend final : public Backend {
public:
    explicit WebBackend(WebOptions options = {});
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // False when no WebGL 2 context or renderer could be made (logged).
    [[nodiscard]] bool Ok() const;
    [[nodiscard]] std::string_view Name() const override { return "web"; }
    float BeginFrame(std::vector<AppEvent>& events) override;
    void EndFrame() override;
    [[nodiscard]] glm::ivec2 ScreenSize() const override;
    [[nodiscard]] int DrawCalls() const override;

    // Called from inside a browser event when the game must run a frame now (the page is being hidden
    // or left); the app runs Engine::Frame there.
    void SetUrgentFrame(std::function<void()> runFrame);
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] int64_t FramesPresented() const;

    // The pagehide hook of the page's script (exported to JavaScript).
    static void PageHidden();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
