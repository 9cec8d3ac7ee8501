// SdlRun: the window run used by the app's main.
#include "platform/backend/sdl/SdlRun.hpp"

#include <cstdio>

#include "platform/Engine.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlUrlOpener.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Settings.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/StoreRating.hpp"

#include <SDL.h>

namespace platform {

void ShowErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
        Log::Warning("No message box could be shown ({0})", SDL_GetError());
    }
}

int RunWindowed(const Settings& settings, const std::function<void(Engine&)>& populate) {
    SdlOptions options;
    options.windowSize = settings.screenSize;
    options.fullscreen = settings.fullscreen;
    // The last run's window, unless this run names its size or fullscreen on the command line.
    PrefsStore& prefs = Prefs::Current();
    const std::optional<WindowPlacement> remembered =
        WindowPlacement::FromText(prefs.GetString(WindowPlacement::PrefsKey, ""));
    if (remembered && !settings.screenSizeGiven && !settings.fullscreen) {
        options.remembered = remembered->rect;
        options.fullscreen = remembered->fullscreen;
    }
    options.icon = Resources::Resolve("Icon/plateful", {".png"}).value_or(std::filesystem::path());
    SdlBackend backend(options);
    if (!backend.Ok()) {
        Log::Error(
            "plateful: no window could be opened; run with --headless, or set SDL_VIDEODRIVER=offscreen "
            "to draw without a display");
        // A window run may have been started from a desktop with no terminal to read the log in.
        ShowErrorBox("Plateful cannot start",
                     backend.Failure() +
                         "\n\nThe game needs a display with OpenGL 3.3 or OpenGL ES 3.0. "
                         "The log in the game's data folder has the details.");
        return 1;
    }
    int code = 0;
    // Only a window run has a browser to show the store's rating page in.
    StoreRating::SetUrlOpener(&OpenUrlWithSdl);
    {
        Engine engine(backend);
        engine.SetFpsCap(settings.fpsCap.value_or(60.0));
        if (settings.frameStats) {
            engine.CollectFrameStats();
        }
        if (populate) {
            populate(engine);
        }
        // The sound device opens after the first frame is on screen: probing a machine without one takes
        // a tenth of a second. Nothing in the game plays sound on its very first frame.
        int64_t ran = engine.Frame() ? 1 : 0;
        AudioOutput::OpenMixer();
        if (ran == 1 && settings.frames != 1) {
            ran += engine.Run(settings.frames > 0 ? settings.frames - 1 : 0);
        }
        if (!settings.screenshot.empty() && !backend.Screenshot(settings.screenshot)) {
            code = 1;
        }
        prefs.SetString(WindowPlacement::PrefsKey, backend.Placement().ToText());
        engine.Quit();
        if (code == 0) {
            code = Application::ExitCode();
        }
        if (const FrameStats* stats = engine.Stats()) {
            std::printf("%s\n", stats->Line().c_str());
            std::fflush(stdout);
        }
        Log::Info("plateful: {0} frames run ({1}, {2}); first frame presented after {3:.0f} ms", ran,
                  backend.Name(), backend.ContextName(), backend.FirstPresentSeconds() * 1000.0);
    }
    StoreRating::SetUrlOpener(nullptr);
    AudioOutput::Close();
    return code;
}

}  // namespace platform
