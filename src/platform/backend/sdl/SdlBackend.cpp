// SdlBackend: window and GL context set-up, the event pump and presenting.
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlWindowIcon.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/core/QuitSignals.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The keys of the game's keyboard play (Esc, F11 and Alt+Enter are the window's).
std::optional<Key> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        // Handle tests Alt+Enter before it calls this, so Enter gets here as Select only without
        // Alt.
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Select;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Prop1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Prop2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Prop3;
        default:
            return std::nullopt;
    }
}

// Mesa's software rasteriser spends most of a frame in page faults when glibc hands its large buffers
// back to the system after every frame; keeping them mapped roughly doubles the frame rate.
void KeepLargeBuffersMapped() {
#if defined(__GLIBC__)
    // The allocator settings belong to the process, so a second backend does not set them again.
    static bool done = false;
    if (!done) {
        done = true;
        mallopt(M_MMAP_THRESHOLD, 512 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
#endif
}

// One kind of context to try: profile, major and minor go to SDL as attributes, api selects the
// renderer, and name is what the log and ContextName() show.
struct ContextChoice {
    GraphicsApi api;
    int profile;
    int major;
    int minor;
    const char* name;
};

// In order of preference: Open takes the first that works. The array lasts as long as the program,
// so Impl can keep a pointer into it.
constexpr ContextChoice kChoices[] = {
    {GraphicsApi::OpenGL33, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {GraphicsApi::GLES30, SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

}  // namespace

// Owns the window, the GL context and the renderer, with the state the event handlers keep between
// frames. Open builds it step by step; if a step fails, the SdlBackend constructor destroys the
// whole object.
struct SdlBackend::Impl {
    SdlOptions options;
    std::string failure;  // why Open failed
    // Set once SDL video has started, so that the destructor quits only what this object started.
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    const ContextChoice* choice = nullptr;
    std::unique_ptr<Renderer> renderer;

    // The same window in two units: drawable in pixels, for rendering and layout, and windowPoints
    // in the units of mouse events. They differ on high-density displays. RefreshSize keeps both
    // at 1 or more, so ToPixels can divide by them.
    glm::ivec2 drawable{1};
    glm::ivec2 windowPoints{1};
    bool focused = true;
    // Minimised or hidden: the next BeginFrame waits for the window to come back.
    bool paused = false;
    // The state last applied with success; TryContext and ToggleFullscreen set it, window events
    // do not.
    bool fullscreen = false;
    // The last rectangle of the window while it was neither fullscreen, maximised nor minimised.
    PointRect windowed;
    // The finger that acts as the pointer; it means something only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool swapPresentsNothing = false;  // the offscreen video driver

    // Start of the time that FirstPresentSeconds() reports.
    SteadyClock::time_point created = SteadyClock::now();
    // When the last BeginFrame took its time, moved forward by any paused wait; not used until
    // begun is true.
    SteadyClock::time_point lastBegin{};
    bool begun = false;
    double firstPresent = 0.0;
    int64_t presented = 0;

    // Also runs after an Open that stopped half way, so each step checks that its resource exists.
    // The order is the reverse of creation: the context needs its window, and the window needs SDL
    // video.
    ~Impl() {
        renderer.reset();  // GL objects go while the context is current
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // The order matters: hints and environment first, then SDL video, the window with its context,
    // and the renderer, which needs that context current. Each failing return fills in failure
    // first and leaves the clean-up to the destructor.
    bool Open() {
        KeepLargeBuffersMapped();
        // One pointer path: fingers stay fingers and the mouse stays the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // SDL reads this hint while video starts, so it has to be set before SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        // The class the desktop entry names (StartupWMClass); X11 reads it from the environment.
        setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
        // The last argument 0 keeps a value the user has already put in the environment.
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = fmt::format("The window system cannot start ({0}).", SDL_GetError());
            Log::Error("window: SDL video cannot start ({0})", SDL_GetError());
            return false;
        }
        videoStarted = true;
        for (const ContextChoice& candidate : kChoices) {
            if (TryContext(candidate)) {
                choice = &candidate;
                break;
            }
        }
        if (choice == nullptr) {
            failure =
                fmt::format("No OpenGL 3.3 or OpenGL ES 3.0 drawing is available ({0}).", SDL_GetError());
            Log::Error("window: no OpenGL 3.3 core or OpenGL ES 3.0 context on video driver '{0}' ({1})",
                       SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", SDL_GetError());
            return false;
        }
        // A refusal is logged and start-up goes on, as the engine caps the frame rate itself. The
        // call acts on the current context, which TryContext has just made.
        if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
            Log::Info("window: vsync refused ({0})", SDL_GetError());
        }
        renderer = Renderer::Create(choice->api);
        if (!renderer) {
            failure = "The renderer could not start on this graphics driver (its log says why).";
            return false;
        }
        if (!options.icon.empty()) {
            SetWindowIconFromPng(window, options.icon);
        }
        // Gives Screen and ScreenSize() the real size before the first frame begins.
        RefreshSize();
        const char* driver = SDL_GetCurrentVideoDriver();
        // EndFrame reads this to decide whether it must wait for the GPU after each swap.
        swapPresentsNothing = driver != nullptr && std::string_view(driver) == "offscreen";
        Log::Info("window: {0}x{1} pixels, {2}, video driver '{3}'", drawable.x, drawable.y, choice->name,
                  SDL_GetCurrentVideoDriver());
        return true;
    }

    // Creates a window and a context of the given kind. The window is made anew for each
    // candidate, because the GL attributes have to be set before SDL_CreateWindow. On failure
    // window and context are null again, so the next candidate or the destructor starts from a
    // clean state.
    bool TryContext(const ContextChoice& candidate) {
        // Clears what an earlier candidate asked for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, candidate.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, candidate.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, candidate.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        // Mesa's EGL keeps a one-time allocation for the life of the process; the leak checker is told
        // not to count what the window and context set-up allocate inside the libraries.
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler outsideAllocations;
#endif
        // The default is a centred window of the configured size, at least 1x1; the remembered
        // rectangle replaces position and size together when it still fits a display.
        PointRect at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     std::max(1, options.windowSize.x), std::max(1, options.windowSize.y)};
        if (std::optional<PointRect> fitted = FitToDisplays(options.remembered, UsableDisplays())) {
            at = *fitted;
        }
        window = SDL_CreateWindow(options.title.c_str(), at.x, at.y, at.w, at.h, flags);
        if (window == nullptr) {
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
            if (context != nullptr) {
                SDL_GL_DeleteContext(context);
                context = nullptr;
            }
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        // Set before Open calls RefreshSize, which must not take a fullscreen window's rectangle
        // for the windowed one.
        fullscreen = options.fullscreen;
        SDL_SetWindowMinimumSize(window, 200, 200);
        return true;
    }

    // The area of each display without task bars and docks, in desktop coordinates. Displays that
    // cannot be queried or report no area are left out; with none left, FitToDisplays returns
    // nothing and the window is centred.
    static std::vector<PointRect> UsableDisplays() {
        std::vector<PointRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
                displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
            }
        }
        return displays;
    }

    // Reads the sizes from SDL instead of trusting events. It runs in every BeginFrame, which is
    // also how a window that was only moved gets its new position into windowed, since Handle has
    // no case for moves.
    void RefreshSize() {
        const Uint32 flags = SDL_GetWindowFlags(window);
        // In any of these states the rectangle is not the one to return to, so windowed keeps its
        // last value.
        if (!fullscreen &&
            (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        }
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // A size of 0 is raised to 1 to keep the divisions that use it valid.
        drawable = {std::max(w, 1), std::max(h, 1)};
        SDL_GetWindowSize(window, &w, &h);
        windowPoints = {std::max(w, 1), std::max(h, 1)};
        Screen::SetDisplaySize(drawable);
    }

    // Window points (mouse coordinates) to drawable pixels.
    [[nodiscard]] glm::vec2 ToPixels(int x, int y) const {
        // A 540x960 window with 1080x1920 pixels has a scale of 2, so the mouse at (270, 480)
        // becomes (540, 960).
        glm::vec2 scale = glm::vec2(drawable) / glm::vec2(windowPoints);
        return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
    }
    // SDL gives finger positions as fractions of the window, so 0.5 across 1080 pixels is 540.
    [[nodiscard]] glm::vec2 FingerPixels(float x, float y) const {
        return {x * static_cast<float>(drawable.x), y * static_cast<float>(drawable.y)};
    }

    // Reports changes only: minimising usually brings both a minimise and a focus-lost event, and
    // the game hears of one loss.
    void SetFocus(bool now, std::vector<AppEvent>& events) {
        if (now != focused) {
            focused = now;
            events.push_back(now ? AppEvent::FocusGained : AppEvent::FocusLost);
        }
    }

    void ToggleFullscreen() {
        // Flipped before the call, so the request and the warning both use the wanted state, and
        // flipped back if SDL refuses.
        fullscreen = !fullscreen;
        if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("window: fullscreen cannot be {0} ({1})", fullscreen ? "entered" : "left",
                         SDL_GetError());
            fullscreen = !fullscreen;
        }
        RefreshSize();
    }

    // Turns one SDL event into Input calls, application events or window state. Both the poll in
    // BeginFrame and the paused wait go through it, so events that arrive while minimised are not
    // lost.
    void Handle(const SDL_Event& event, std::vector<AppEvent>& events) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.push_back(AppEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetFocus(false, events);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetFocus(true, events);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    SetFocus(false, events);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    SetFocus(true, events);
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    // A window nobody can see has no focus, whatever the window manager says.
                    paused = true;
                    SetFocus(false, events);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN ||
                           event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    // Ends the wait but does not restore focus; that comes with SDL's own focus
                    // event.
                    paused = false;
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           event.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // BeginFrame refreshes again after the poll, but mouse events later in the
                    // same batch are converted with these sizes and need them now.
                    RefreshSize();
                }
                break;
            case SDL_KEYDOWN:
                // A held key counts once; otherwise holding Esc would step back again and again,
                // and F11 would keep toggling.
                if (event.key.repeat != 0) {
                    break;
                }
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    // Back one step: the game decides what that is (the window's close button quits).
                    Input::FeedBack();
                } else if (event.key.keysym.sym == SDLK_F11 ||
                           ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                            (event.key.keysym.mod & KMOD_ALT) != 0)) {
                    ToggleFullscreen();
                } else if (const std::optional<Key> key = GameKey(event.key.keysym.sym)) {
                    Input::FeedKey(*key);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes from touches are dropped, since the finger cases
                // below already feed them.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    glm::vec2 at = ToPixels(event.button.x, event.button.y);
                    (event.type == SDL_MOUSEBUTTONDOWN ? Input::FeedPointerDown : Input::FeedPointerUp)(at);
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves are fed whether or not a button is down.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::FeedPointerMove(ToPixels(event.motion.x, event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger becomes the pointer and others are ignored until it lifts. A
                // second finger's motion and release carry another id and fail the tests below, so
                // they cannot drag or end the first one's press.
                if (!fingerDown) {
                    fingerDown = true;
                    finger = event.tfinger.fingerId;
                    Input::FeedPointerDown(FingerPixels(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown && event.tfinger.fingerId == finger) {
                    Input::FeedPointerMove(FingerPixels(event.tfinger.x, event.tfinger.y));
                }
                break;
            case SDL_FINGERUP:
                if (fingerDown && event.tfinger.fingerId == finger) {
                    fingerDown = false;
                    Input::FeedPointerUp(FingerPixels(event.tfinger.x, event.tfinger.y));
                }
                break;
            default:
                break;
        }
    }

    // While paused, sleeps in SDL_WaitEventTimeout, handling what arrives, until the window is back, a
    // quit comes or a quit signal arrives. Returns the time spent waiting.
    SteadyClock::duration WaitWhilePaused(std::vector<AppEvent>& events) {
        SteadyClock::time_point start = SteadyClock::now();
        SDL_Event event;
        // The event list is searched as well because a quit can arrive while the window is still
        // minimised, and waiting on would hold back the shutdown.
        while (paused && std::find(events.begin(), events.end(), AppEvent::Quit) == events.end()) {
            // Woken now and then: a quit signal does not wake SDL's wait.
            if (QuitSignals::Received() != 0) {
                break;
            }
            // A result of 0 means 200 ms passed without an event; the loop then looks at the quit
            // signal again.
            if (SDL_WaitEventTimeout(&event, 200) == 0) {
                continue;
            }
            Handle(event, events);
        }
        return SteadyClock::now() - start;
    }
};

// Opens everything at once. On failure the message is moved out before Impl, which holds it, is
// destroyed; m_impl then stays null and Ok() returns false. Most other methods use m_impl
// unchecked, so callers test Ok() first.
SdlBackend::SdlBackend(SdlOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    if (!m_impl->Open()) {
        m_failure = std::move(m_impl->failure);
        m_impl.reset();
    }
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::Ok() const {
    return m_impl != nullptr;
}

float SdlBackend::BeginFrame(std::vector<AppEvent>& events) {
    Impl& impl = *m_impl;
    // The frame that saw the window go away has run (the game heard of the focus loss in it); this one
    // waits until it is back. The wait is no game time: the frame after it steps as if it had not been.
    if (impl.paused) {
        // Moving lastBegin by the wait takes it out of the frame time. With a last frame at 10.00,
        // a wait from 10.02 to 15.02 and now at 15.03, lastBegin becomes 15.00 and the frame lasts
        // 0.03 s.
        impl.lastBegin += impl.WaitWhilePaused(events);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        impl.Handle(event, events);
    }
    // After the events, so the frame is laid out and drawn at the size they left behind.
    impl.RefreshSize();
    SteadyClock::time_point now = SteadyClock::now();
    // The first frame has no predecessor and counts as 1/60 s.
    float seconds = impl.begun ? std::chrono::duration<float>(now - impl.lastBegin).count() : 1.0f / 60.0f;
    impl.begun = true;
    impl.lastBegin = now;
    // A long stall, such as a 2 s hang, reaches the game as 0.25 s, so one frame cannot step it
    // too far.
    return std::clamp(seconds, 0.0f, 0.25f);
}

void SdlBackend::EndFrame() {
    Impl& impl = *m_impl;
    impl.renderer->Render(impl.drawable);
    SDL_GL_SwapWindow(impl.window);
    if (impl.swapPresentsNothing) {
        // Without a display the swap never lets Mesa retire a frame's work, and memory grows by about a
        // megabyte a frame: wait for each frame instead.
        impl.renderer->Finish();
    }
    // True for the first frame alone; the time is taken after the swap, so it includes start-up
    // and the first drawing.
    if (impl.presented++ == 0) {
        impl.firstPresent = std::chrono::duration<double>(SteadyClock::now() - impl.created).count();
    }
}

int SdlBackend::DrawCalls() const {
    return m_impl->renderer->Stats().drawCalls;
}

glm::ivec2 SdlBackend::ScreenSize() const {
    return m_impl->drawable;
}

bool SdlBackend::Screenshot(const std::filesystem::path& file) {
    return m_impl->renderer->Screenshot(file, m_impl->drawable);
}

void SdlBackend::SetFullscreen(bool fullscreen) {
    // Asking for the state the window already has does nothing, so the toggle acts as a set.
    if (fullscreen != m_impl->fullscreen) {
        m_impl->ToggleFullscreen();
    }
}

bool SdlBackend::Fullscreen() const {
    return m_impl->fullscreen;
}

// The rectangle is the windowed one even in fullscreen, so the next run knows where to return to.
WindowPlacement SdlBackend::Placement() const {
    return {m_impl->windowed, m_impl->fullscreen};
}

std::string_view SdlBackend::ContextName() const {
    return m_impl->choice->name;
}

// The renderer belongs to Impl, so the reference is valid only while this backend lives.
Renderer& SdlBackend::GetRenderer() {
    return *m_impl->renderer;
}

// Stays 0 until the first EndFrame has presented.
double SdlBackend::FirstPresentSeconds() const {
    return m_impl->firstPresent;
}

int64_t SdlBackend::FramesPresented() const {
    return m_impl->presented;
}

}  // namespace platform
