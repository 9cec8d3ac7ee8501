// HeadlessBackend: no window, a fixed frame time, a chosen screen size, and scripted or test-raised events.
#pragma once

#include <chrono>

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/backend/Backend.hpp"
#include "platform/backend/headless/InputScript.hpp"

namespace platform {

struct HeadlessOptions {
    glm::ivec2 screenSize{540, 960};
    // Real seconds each frame lasts; must be > 0.
    float frameSeconds = 1.0f / 60.0f;
    // Frames keep pace with the wall clock (frame n starts no earlier than n * frameSeconds after the
    // first): a headless run that plays sound (--real-time, e.g. into a file with SDL_AUDIODRIVER=disk)
    // hears it in time.
    bool realTime = false;
};

// Frames never wait (unless realTime): frame n happens at n * frameSeconds of simulated real time. Nothing is
// drawn; the screen size still drives layout and hit tests exactly as a window of that size would.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    [[nodiscard]] std::string_view Name() const override { return "headless"; }
    float BeginFrame(std::vector<AppEvent>& events) override;
    [[nodiscard]] glm::ivec2 ScreenSize() const override { return m_options.screenSize; }

    // Replaces the script; its events are delivered by time from the next frame on.
    void SetScript(InputScript script);
    // Reads a script file. False (logged) when it cannot be read; bad lines are logged and skipped.
    bool LoadScript(const std::filesystem::path& file);
    // Delivered at the start of the next frame, after that frame's script events.
    void RaiseQuit() { m_raised.push_back(AppEvent::Quit); }
    void RaiseFocus(bool focused) {
        m_raised.push_back(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
    }
    // A new drawable size from the next frame on (clamped to at least 1x1).
    void Resize(glm::ivec2 size);

    [[nodiscard]] int64_t FramesBegun() const { return m_frames; }
    [[nodiscard]] float FrameSeconds() const { return m_options.frameSeconds; }

private:
    HeadlessOptions m_options;
    InputScript m_script;
    size_t m_nextScripted = 0;
    std::vector<AppEvent> m_raised;
    int64_t m_frames = 0;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace platform
