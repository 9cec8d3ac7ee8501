// Engine: the frame function and the quit handshake.
#include "platform/Engine.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Pause.hpp"
#include "platform/core/QuitSignals.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/routine/RoutineHost.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/EventSystem.hpp"

namespace platform {

Engine::Engine(Backend& backend) : m_backend(backend) {
    // These hold state outside the engine object, so without the resets a second engine in the
    // same process would start with what the first one left.
    Time::Reset();
    Pause::Reset();
    Input::Reset();
    EventSystem::Reset();
    Application::Reset();
}

Engine::~Engine() = default;

void Engine::Quit() {
    if (m_quit) {
        return;
    }
    // Set before the broadcast, so a handler that calls Quit again returns at once and the message
    // goes out only once.
    m_quit = true;
    m_scene.BroadcastApplicationQuit();
}

bool Engine::Frame() {
    if (m_quit) {
        return false;
    }
    const FrameStats::Clock::time_point start = FrameStats::Clock::now();
    m_events.clear();
    float realSeconds = m_backend.BeginFrame(m_events);
    for (AppEvent event : m_events) {
        switch (event) {
            case AppEvent::Quit:
                // This only records the request. The remaining events are still handled, so a
                // focus change queued behind the quit reaches the scene before the test below ends
                // the frame.
                Application::Quit();
                break;
            case AppEvent::FocusLost:
            case AppEvent::FocusGained: {
                bool focused = event == AppEvent::FocusGained;
                Application::SetFocused(focused);
                m_scene.BroadcastApplicationFocus(focused);
                break;
            }
        }
    }
    if (QuitSignals::TakeQuitRequest()) {
        Application::Quit();
    }
    if (Application::QuitRequested()) {
        // Leaves before input, time and the scene are stepped, so the quitting frame is not
        // counted in m_frames or by Run.
        Quit();
        return false;
    }

    Input::BeginFrame();
    Time::BeginFrame(realSeconds);
    // UI taps are routed before any Update, so handlers see this frame's pointer like every component.
    StepUiEvents();
    m_scene.RunStarts();
    m_scene.RunUpdates();
    StepPhysics();
    StepAllRoutines();
    StepAllTweens();
    m_scene.RunLateUpdates();
    m_scene.FlushDestroys();
    m_backend.EndFrame();
    ++m_frames;
    if (m_stats) {
        // Recorded before the limiter waits, so the time span passed here covers the frame's work
        // and not the idle time of the frame cap.
        m_stats->Record(start, FrameStats::Clock::now(), m_backend.DrawCalls());
    }
    m_limiter.Wait();
    return true;
}

int64_t Engine::Run(int64_t maxFrames) {
    int64_t ran = 0;
    // The limit is tested before Frame is called, so no extra frame runs once it is reached. A
    // negative maxFrames also means no limit.
    while ((maxFrames <= 0 || ran < maxFrames) && Frame()) {
        ++ran;
    }
    return ran;
}

}  // namespace platform
