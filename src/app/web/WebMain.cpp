// Entry point of the browser build: the page's query string, the data folder in the browser's storage,
// and the frame loop driven by the browser's animation frames.
//
// The page's script (pre.js) has mounted the data folder on IndexedDB and read it back before main runs;
// every durable write then asks for the folder to be copied back (Module.platefulSync), at most one copy
// at a time, after the frame in which it happened, or at once when the page is being hidden or left.
#include <chrono>
#include <memory>
#include <optional>

#include "autoplay/AutoPlayer.hpp"
#include "game/GameComponents.hpp"
#include "game/Launch.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/backend/web/WebBackend.hpp"
#include "platform/backend/web/WebPage.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Settings.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"

namespace {

constexpr const char* kDataFolder = "/plateful";  // mounted by pre.js
constexpr const char* kAssetFolder = "/assets";   // packed into plateful.data

std::unique_ptr<platform::WebBackend> g_backend;
std::unique_ptr<platform::Engine> g_engine;
bool g_syncWanted = false;

// Tells the page once that the main screen has been shown and takes input (the page's start time and
// the page test read it), then, a frame later, opens the sound device: making the AudioContext and
// decoding the music's first second then neither hold the page's start nor the frame after the tap,
// which only resumes the context (browsers start it suspended until a gesture).
class StartupReport : public platform::Component {
protected:
    void Update() override {
        if (platform::Time::FrameCount() < 2) {
            return;
        }
        if (!m_reported) {
            m_reported = true;
            double ms = platform::web::NowMs();
            platform::Log::Info("main screen ready after {0:.0f} ms", ms);
            platform::web::PageReady(ms);
            return;
        }
        platform::AudioOutput::OpenMixer();
        SetEnabled(false);
    }

private:
    bool m_reported = false;
};

void SyncNow() {
    g_syncWanted = false;
    platform::web::StoreDataFolder();
}

// Milliseconds the last frames took inside the program (game and draw calls; the browser's own
// drawing comes after), for the page's probe.
double g_frameMs = 0.0;

// A browser may end a page without warning (a phone reclaiming a background tab, a reload that gives
// the page no frame to save in), so unsaved preferences are written every so often, not only when the
// game loses focus. Saving writes only what changed and nothing when nothing did.
constexpr int64_t kSaveEveryFrames = 120;

void RunFrame() {
    double started = platform::web::NowMs();
    bool running = g_engine->Frame();
    if (running && g_engine->FramesRun() % kSaveEveryFrames == 0) {
        platform::Prefs::Current().Save();
    }
    g_frameMs = g_frameMs * 0.95 + (platform::web::NowMs() - started) * 0.05;
    if (!running) {
        platform::web::StopLoop();
        platform::Prefs::Current().Save();
    }
    if (g_syncWanted) {
        SyncNow();
    }
}

}  // namespace

extern "C" double plateful_web_frame_ms() {
    return g_frameMs;
}

extern "C" int plateful_web_draw_calls() {
    return g_backend ? g_backend->DrawCalls() : 0;
}

// The page's "tap to start": browsers let sound begin only inside a user's gesture. The sound device
// opened after the main screen showed (StartupReport), its AudioContext waiting, suspended, for the
// page to resume it in the tap; this opens it only where the tap came first.
extern "C" void plateful_web_start_audio() {
    platform::AudioOutput::OpenMixer();
}

int main() {
    platform::Settings settings;
    settings.dataDir = kDataFolder;
    settings.assetRoot = kAssetFolder;
    settings.seed = platform::web::QueryNumber("seed");
    // ?autoplay=1 (or =drag) drags fruits, =tap taps them, =keys plays with the keyboard, =person
    // drags at a person's pace.
    if (const std::optional<std::string> autoplay = platform::web::QueryText("autoplay");
        autoplay && *autoplay != "0") {
        settings.autoplay =
            *autoplay == "1" ? platform::AutoplayMode::Drag
                             : platform::ParseAutoplayMode(*autoplay).value_or(platform::AutoplayMode::Drag);
    }
    platform::Settings::Install(settings);

    platform::Storage::SetDataFolder(settings.dataDir);
    platform::Storage::EnsureFolder(settings.dataDir);
    platform::Storage::SetWrittenHook([] { g_syncWanted = true; });
    platform::Prefs::OpenIn(settings.dataDir);
    platform::Resources::SetRoot(settings.assetRoot);
    if (settings.seed) {
        platform::Random::Seed(*settings.seed);
    }
    platform::TtfFontMetrics::InstallAsCurrent();
    platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
    RegisterGameComponents(platform::ComponentRegistry::Global());

    g_backend = std::make_unique<platform::WebBackend>();
    if (!g_backend->Ok()) {
        platform::web::PageFailed("webgl2");
        return 1;
    }
    g_engine = std::make_unique<platform::Engine>(*g_backend);
    g_backend->SetUrgentFrame([] {
        RunFrame();
        SyncNow();
    });
    Launch::CreateStartScene(g_engine->GetScene()).gameObject().AddComponent<StartupReport>();
    if (settings.autoplay) {
        StartAutoPlay(*g_engine, static_cast<uint32_t>(settings.seed.value_or(1)), *settings.autoplay);
    }
    platform::web::RunLoop(&RunFrame);
    return 0;
}
