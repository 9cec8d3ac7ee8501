// HeadlessBackend: simulated frame clock, scripted events and the screen size.
#include "platform/backend/headless/HeadlessBackend.hpp"

#include <cassert>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"

namespace platform {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : m_options(options) {
    assert(m_options.frameSeconds > 0.0f && "HeadlessBackend: the frame time must be positive");
    // Goes through Resize so that the size is clamped and Screen knows it before the first frame.
    Resize(m_options.screenSize);
}

void HeadlessBackend::Resize(glm::ivec2 size) {
    m_options.screenSize = {size.x < 1 ? 1 : size.x, size.y < 1 ? 1 : size.y};
    Screen::SetDisplaySize(m_options.screenSize);
}

void HeadlessBackend::SetScript(InputScript script) {
    m_script = std::move(script);
    // Delivery starts again at the first event, but the frame count runs on: events whose time has
    // already passed all arrive in the next frame.
    m_nextScripted = 0;
}

bool HeadlessBackend::LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        Log::Error("input script {0}: cannot be read", file.string());
        return false;
    }
    // Reached only after a successful read, so a failed load leaves the previous script and its
    // progress in place.
    SetScript(InputScript::Parse(text.str(), file.filename().string()));
    return true;
}

float HeadlessBackend::BeginFrame(std::vector<AppEvent>& events) {
    if (m_options.realTime) {
        if (m_frames == 0) {
            m_started = std::chrono::steady_clock::now();
        }
        // The deadline is counted from the first frame, not the previous one, so small delays do
        // not add up. m_frames still counts the frames before this one: the first does not wait,
        // and at 60 Hz the one after 60 others starts one second in. A deadline already past
        // returns at once.
        std::this_thread::sleep_until(
            m_started +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(static_cast<double>(m_frames) * m_options.frameSeconds)));
    }
    ++m_frames;
    Screen::SetDisplaySize(m_options.screenSize);
    // The frame's time once Time::BeginFrame has run; a little slack so "0.5" lands on frame 30 at 60 Hz.
    double now = static_cast<double>(m_frames) * static_cast<double>(m_options.frameSeconds) + 1e-6;
    const auto& scripted = m_script.events;
    // Relies on the events being sorted by time, as it stops at the first later one. One frame can
    // deliver several: at 60 Hz the first frame takes everything up to about 0.0167 s.
    for (; m_nextScripted < scripted.size() && scripted[m_nextScripted].time <= now; ++m_nextScripted) {
        const InputScript::Event& event = scripted[m_nextScripted];
        switch (event.kind) {
            case InputScript::Kind::Down:
                Input::FeedPointerDown(event.position);
                break;
            case InputScript::Kind::Up:
                Input::FeedPointerUp(event.position);
                break;
            case InputScript::Kind::Move:
                Input::FeedPointerMove(event.position);
                break;
            case InputScript::Kind::FocusLost:
                events.push_back(AppEvent::FocusLost);
                break;
            case InputScript::Kind::FocusGained:
                events.push_back(AppEvent::FocusGained);
                break;
            case InputScript::Kind::Quit:
                events.push_back(AppEvent::Quit);
                break;
            case InputScript::Kind::Back:
                Input::FeedBack();
                break;
        }
    }
    // Raised events are cleared once handed over, so each is delivered a single time.
    events.insert(events.end(), m_raised.begin(), m_raised.end());
    m_raised.clear();
    return m_options.frameSeconds;
}

}  // namespace platform
