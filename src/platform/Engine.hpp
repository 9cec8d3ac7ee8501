// Engine: owns the scene and runs the frame in its fixed order over a backend.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Backend.hpp"
#include "platform/core/FrameLimiter.hpp"
#include "platform/core/FrameStats.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

// One per process (tests may make one per case). Construction resets Time, Input and Application and
// makes the engine's scene Current(). The backend is borrowed and must outlive the engine.
class Engine {
public:
    explicit Engine(Backend& backend);
    // Tears the scene down (OnDisable, OnDestroy); does not send OnApplicationQuit (see Quit).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Scene& GetScene() { return m_scene; }
    [[nodiscard]] Backend& GetBackend() { return m_backend; }
    [[nodiscard]] int64_t FramesRun() const { return m_frames; }

    // One frame, in this order: backend events (focus changes reach OnApplicationFocus here) ->
    // Input::BeginFrame -> Time::BeginFrame -> UI events (StepUiEvents: this frame's taps reach their
    // handlers) -> Start of new components -> Update in creation order -> physics (StepPhysics:
    // trigger-stay) -> routines (StepAllRoutines) -> tweens (StepAllTweens) -> LateUpdate -> deferred
    // destroys -> the backend's EndFrame (render and present) -> the frame statistics, when kept -> the
    // wait of the frame cap. If a quit was requested (by the backend or by Application::Quit) the frame
    // stops after the backend step, OnApplicationQuit is delivered, and the result is false; every later
    // call returns false at once.
    bool Frame();
    // Frames until quit, or until maxFrames have run (0: no limit). Returns the frames run by this call.
    int64_t Run(int64_t maxFrames);
    // Frames per second the loop paces to after each frame (see FrameLimiter); 0, the start value, never
    // waits.
    void SetFpsCap(double fps) { m_limiter.SetFps(fps); }
    [[nodiscard]] const FrameLimiter& Limiter() const { return m_limiter; }
    // Starts measuring every frame from now on (intervals, work time, the backend's draw calls).
    void CollectFrameStats() { m_stats = std::make_unique<FrameStats>(); }
    // Nullptr unless CollectFrameStats was called.
    [[nodiscard]] const FrameStats* Stats() const { return m_stats.get(); }
    // Delivers OnApplicationQuit once, if no frame has already. The app calls it before exiting.
    void Quit();
    [[nodiscard]] bool HasQuit() const { return m_quit; }

private:
    Backend& m_backend;
    Scene m_scene;
    std::vector<AppEvent> m_events;
    FrameLimiter m_limiter;
    std::unique_ptr<FrameStats> m_stats;
    int64_t m_frames = 0;
    bool m_quit = false;
};

}  // namespace platform
