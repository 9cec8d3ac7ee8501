// Boot: the shared start-up steps and the report of when the main screen is ready.
#include "game/Boot.hpp"

#include "SDKBundle/SDKBundle.hpp"
#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace {

class StartupReport : public platform::Component {
public:
    StartupReport(std::function<double()> elapsedMs, std::function<void(double)> onReady,
                  std::function<void()> aFrameLater, const char* caller)
        : m_elapsedMs(std::move(elapsedMs)),
          m_onReady(std::move(onReady)),
          m_aFrameLater(std::move(aFrameLater)),
          m_caller(caller) {}

protected:
    void Update() override {
        if (platform::Time::FrameCount() < 2) {
            return;
        }
        if (!m_reported) {
            m_reported = true;
            const double ms = m_elapsedMs();
            const std::string line = fmt::format("main screen ready after {0:.0f} ms", ms);
            platform::Log::Info(platform::LogText(line, m_caller));
            if (m_onReady) {
                m_onReady(ms);
            }
            if (m_aFrameLater) {
                return;
            }
        } else if (m_aFrameLater) {
            m_aFrameLater();
        }
        SetEnabled(false);
    }

private:
    std::function<double()> m_elapsedMs;
    std::function<void(double)> m_onReady;
    std::function<void()> m_aFrameLater;
    const char* m_caller;
    bool m_reported = false;
};

}  // namespace

std::string BootGameProcess(const platform::Settings& settings) {
    // The player's saved values; a file SQLite finds damaged is moved aside there and the run starts
    // fresh. One that cannot be opened, read or written is the environment's fault, reported upwards.
    if (std::string fault = platform::Prefs::OpenIn(settings.dataDir, settings.readOnly); !fault.empty()) {
        return fault;
    }
    platform::Resources::SetRoot(settings.assetRoot);
    if (settings.seed) {
        platform::Random::Seed(*settings.seed);
    }
    // The same font metrics in every kind of run, so UI layout and hit tests match the window.
    platform::TtfFontMetrics::InstallAsCurrent();
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    RegisterGameComponents(platform::ComponentRegistry::Global());
    SDKBundle::ForceFpsLabel(settings.fps);
    return {};
}

void BootStartScene(platform::Engine& engine, std::function<double()> elapsedMs,
                    std::function<void(double)> onReady, std::function<void()> aFrameLater,
                    const char* caller) {
    Launch::CreateStartScene(engine.GetScene())
        .gameObject()
        .AddComponent<StartupReport>(std::move(elapsedMs), std::move(onReady), std::move(aFrameLater),
                                     caller);
}
