// WebBackend: the WebGL 2 context, browser events into the pointer and focus, canvas sizing, presenting.
#include "platform/backend/web/WebBackend.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

// Keeps a browser canvas, its WebGL 2 context and the renderer in step with the game's frames.
// Browser callbacks run between frames: pointer and key events go straight to Input, while focus
// changes queue in pending until BeginFrame hands them over. BeginFrame also measures the canvas
// and the elapsed time, and EndFrame draws at that measured size unless the context is lost.
// Losing focus runs an extra frame at once through urgentFrame. Open has to succeed before
// anything but Ok and the destructor is used, since the other methods follow m_impl unchecked.
struct WebBackend::Impl {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Renderer> renderer;
    std::function<void()> urgentFrame;
    std::vector<AppEvent> pending;  // application events since the last frame

    // Canvas size in real pixels, never below 1 either way; RefreshSize keeps it current.
    glm::ivec2 drawable{1};
    double pixelRatio = 1.0;
    bool focused = true;
    bool contextLost = false;
    bool fullscreen = false;
    // At most one of mouseDown and fingerDown is true: each kind of press is refused while the
    // other is held, so the game sees a single pointer.
    bool mouseDown = false;
    bool fingerDown = false;
    // Identifier of the touch that acts as the pointer; meaningful only while fingerDown is true.
    int finger = 0;

    double lastBegin = 0.0;  // ms
    bool begun = false;
    bool skipNextInterval = false;  // the page was hidden: that time is no game time
    int64_t presented = 0;

    // The page script's hook arrives without a user data pointer, so PageHidden finds the live
    // backend here. Null when there is none.
    static Impl* s_current;

    bool Open() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        // An opaque canvas: alpha left in the frame does not let the page show through.
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        // With a stencil buffer the browser gives the packed 24-bit depth format; without one Chrome
        // gives 16 bits, too few for the plates standing on their tables.
        attributes.stencil = EM_TRUE;
        attributes.antialias = EM_FALSE;
        attributes.premultipliedAlpha = EM_TRUE;
        // The browser may drop the picture once it is shown, so each frame has to draw the whole
        // image.
        attributes.preserveDrawingBuffer = EM_FALSE;
        attributes.enableExtensionsByDefault = EM_TRUE;
        attributes.failIfMajorPerformanceCaveat = EM_FALSE;
        context = emscripten_webgl_create_context(options.canvas, &attributes);
        // Handles are positive; zero or a negative value is a failure code.
        if (context <= 0) {
            Log::Error("window: this browser gives no WebGL 2 context ({0})", static_cast<int>(context));
            return false;
        }
        if (!MakeRenderer()) {
            return false;
        }
        // The size is known and the renderer exists before Listen, so no callback meets a
        // half-opened backend.
        RefreshSize();
        Listen();
        Log::Info("window: {0}x{1} pixels (pixel ratio {2:.2f}), WebGL 2", drawable.x, drawable.y,
                  pixelRatio);
        return true;
    }

    // Used by Open and again after a context restore. The context is made current first, because
    // both destroying the old renderer and creating the new one need it.
    bool MakeRenderer() {
        if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
            Log::Error("window: the WebGL 2 context cannot be made current");
            return false;
        }
        renderer.reset();
        renderer = Renderer::Create(GraphicsApi::GLES30);
        return renderer != nullptr;
    }

    void RefreshSize() {
        double cssWidth = 1.0, cssHeight = 1.0;
        emscripten_get_element_css_size(options.canvas, &cssWidth, &cssHeight);
        // Page zoom can bring the ratio below 1, which is raised to 1; the upper limit bounds the
        // pixels to fill. With maxPixelRatio 2, a screen ratio of 3 and a canvas 390 CSS pixels
        // wide, the drawable is 780 wide rather than 1170.
        pixelRatio =
            std::clamp(emscripten_get_device_pixel_ratio(), 1.0, static_cast<double>(options.maxPixelRatio));
        glm::ivec2 size{std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio))),
                        std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)))};
        // Setting a canvas's size clears it and reallocates its buffers even when the numbers are
        // the same, so it is done only on a real change.
        if (size != drawable) {
            drawable = size;
            emscripten_set_canvas_element_size(options.canvas, drawable.x, drawable.y);
        }
        Screen::SetDisplaySize(drawable);
    }

    [[nodiscard]] glm::vec2 ToPixels(double cssX, double cssY) const {
        return {static_cast<float>(cssX * pixelRatio), static_cast<float>(cssY * pixelRatio)};
    }

    // Mouse moves and releases are heard on the whole window, so a drag that leaves the canvas still
    // ends; their client coordinates are turned into the canvas's own.
    [[nodiscard]] glm::vec2 ClientToPixels(double clientX, double clientY) const {
        // The rectangle is asked for on every call, as scrolling or layout may have moved the
        // canvas. With its left edge at 50 and a ratio of 2, client x 150 becomes (150 - 50) * 2 =
        // 200.
        double left = EM_ASM_DOUBLE(
            {
                var canvas = document.querySelector(UTF8ToString($0));
                return canvas ? canvas.getBoundingClientRect().left : 0;
            },
            options.canvas);
        double top = EM_ASM_DOUBLE(
            {
                var canvas = document.querySelector(UTF8ToString($0));
                return canvas ? canvas.getBoundingClientRect().top : 0;
            },
            options.canvas);
        return ToPixels(clientX - left, clientY - top);
    }

    void SetFocus(bool now) {
        // Repeats are dropped here: a closing page can report both a visibility change and
        // pagehide, yet the game gets one FocusLost.
        if (now == focused) {
            return;
        }
        focused = now;
        // Queued before urgentFrame runs, so that the BeginFrame of that very frame can deliver
        // it.
        pending.push_back(now ? AppEvent::FocusGained : AppEvent::FocusLost);
        if (!now) {
            skipNextInterval = true;
            // No frame may come while hidden: the game hears of it in a frame run now.
            if (urgentFrame) {
                urgentFrame();
            }
        }
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
        Impl& impl = *static_cast<Impl*>(data);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (event->button != 0 || impl.fingerDown) {
                return EM_FALSE;
            }
            impl.mouseDown = true;
            Input::FeedPointerDown(impl.ToPixels(event->targetX, event->targetY));
            return EM_TRUE;
        }
        // Releases come from the whole window, so only one that ends a press begun on the canvas
        // counts. EM_FALSE leaves the event to the rest of the page.
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            if (event->button != 0 || !impl.mouseDown) {
                return EM_FALSE;
            }
            impl.mouseDown = false;
            Input::FeedPointerUp(impl.ClientToPixels(event->clientX, event->clientY));
            return EM_FALSE;
        }
        // Moves are fed with or without a button held, but a finger in charge of the pointer shuts
        // the mouse out.
        if (!impl.fingerDown) {
            Input::FeedPointerMove(impl.ClientToPixels(event->clientX, event->clientY));
        }
        return EM_FALSE;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
        Impl& impl = *static_cast<Impl*>(data);
        // The list also holds fingers that did not change in this event; those are skipped.
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged) {
                continue;
            }
            glm::vec2 at =
                impl.ToPixels(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // The first finger owns the pointer until it lifts. If finger 0 is down and finger
                // 1 lands, finger 1 is ignored, and it does not take over when finger 0 leaves: a
                // new touch start is needed.
                if (!impl.fingerDown && !impl.mouseDown) {
                    impl.fingerDown = true;
                    impl.finger = touch.identifier;
                    Input::FeedPointerDown(at);
                }
            } else if (impl.fingerDown && touch.identifier == impl.finger) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    Input::FeedPointerMove(at);
                } else {
                    // Touch end and touch cancel both arrive here, so a touch the system takes
                    // away cannot leave the pointer pressed.
                    impl.fingerDown = false;
                    Input::FeedPointerUp(at);
                }
            }
        }
        return EM_TRUE;  // no page scroll or zoom, and no mouse events made up from the touch
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        static_cast<Impl*>(data)->SetFocus(event->hidden == EM_FALSE);
        return EM_FALSE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
        const std::string key(event->key);
        if (key == "F11" && event->repeat == EM_FALSE) {
            Impl& impl = *static_cast<Impl*>(data);
            impl.SetFullscreen(!impl.fullscreen);
            return EM_TRUE;
        }
        if (key == "Escape" && event->repeat == EM_FALSE) {
            Input::FeedBack();
            return EM_TRUE;
        }
        // The game's keyboard play; taken from the page, so the arrows and Space do not scroll it.
        static const std::pair<const char*, Key> kKeys[] = {
            {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
            {"ArrowDown", Key::Down}, {" ", Key::Select},         {"Enter", Key::Select},
            {"1", Key::Prop1},        {"2", Key::Prop2},          {"3", Key::Prop3}};
        // Combinations such as Ctrl+1 stay with the browser. F11 and Escape are handled above,
        // whatever modifiers are held.
        if (event->altKey || event->ctrlKey || event->metaKey) {
            return EM_FALSE;
        }
        for (const auto& [name, game] : kKeys) {
            if (key == name) {
                // A held key acts once, but its repeats are still taken from the page; otherwise
                // holding an arrow would scroll it.
                if (event->repeat == EM_FALSE) {
                    Input::FeedKey(game);
                }
                return EM_TRUE;
            }
        }
        return EM_FALSE;
    }

    static EM_BOOL OnFullscreen(int, const EmscriptenFullscreenChangeEvent* event, void* data) {
        // The flag follows what the browser reports, not what was requested. A refused request, or
        // the player leaving fullscreen by the browser's own means, therefore keeps the next F11
        // toggle right.
        static_cast<Impl*>(data)->fullscreen = event->isFullscreen != EM_FALSE;
        return EM_FALSE;
    }

    static EM_BOOL OnContextLost(int, const void*, void* data) {
        Log::Warning("window: the WebGL context was lost; drawing stops until the browser gives it back");
        static_cast<Impl*>(data)->contextLost = true;
        return EM_TRUE;  // asks the browser for a restore
    }

    static EM_BOOL OnContextRestored(int, const void*, void* data) {
        Impl& impl = *static_cast<Impl*>(data);
        impl.contextLost = false;
        // The old renderer's GL names died with the context; a new one paints its atlases again.
        if (impl.MakeRenderer()) {
            Log::Info("window: the WebGL context is back");
        } else {
            // Without a renderer the context counts as lost still, so EndFrame goes on skipping.
            impl.contextLost = true;
        }
        return EM_TRUE;
    }

    void SetFullscreen(bool on) {
        if (on) {
            EmscriptenFullscreenStrategy strategy{};
            strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_DEFAULT;
            // Emscripten leaves the canvas's pixel size alone; RefreshSize picks up the new CSS
            // size at the next frame.
            strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
            strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
            // Browsers allow it only inside a user's event: deferred to the next one when asked outside.
            emscripten_request_fullscreen_strategy(options.canvas, EM_TRUE, &strategy);
        } else {
            emscripten_exit_fullscreen();
        }
    }

    void Listen() {
        const char* canvas = options.canvas;
        // The static callbacks get this Impl back through the user data pointer, so its address
        // must stay fixed while they are registered.
        emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
        emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &OnTouch);
        emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &OnTouch);
        emscripten_set_touchend_callback(canvas, this, EM_TRUE, &OnTouch);
        emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &OnTouch);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                                 &OnFullscreen);
        emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, &OnContextLost);
        emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, &OnContextRestored);
        // pagehide has no html5.h callback: the page script calls the exported hook.
        EM_ASM({
            window.addEventListener(
                'pagehide', function() { Module['_plateful_web_page_hidden'](); });
            // The browser's back goes back one step in the game: one entry of the page's own stays
            // on top of the history, and every back that takes it away is answered and puts it back.
            if (window.history && window.history.pushState) {
                window.history.pushState({plateful : 1}, document.title);
                window.addEventListener(
                    'popstate', function() {
                        window.history.pushState({plateful : 1}, document.title);
                        Module['_plateful_web_back']();
                    });
            }
        });
    }
};

WebBackend::Impl* WebBackend::Impl::s_current = nullptr;

WebBackend::WebBackend(WebOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = options;
    if (!m_impl->Open()) {
        // A null m_impl is the sign of failure that Ok reads.
        m_impl.reset();
    } else {
        Impl::s_current = m_impl.get();
    }
}

WebBackend::~WebBackend() {
    if (m_impl != nullptr) {
        Impl::s_current = nullptr;
        // The renderer goes before the context, as its GL objects are released through it.
        m_impl->renderer.reset();
        emscripten_webgl_destroy_context(m_impl->context);
    }
}

bool WebBackend::Ok() const {
    return m_impl != nullptr;
}

float WebBackend::BeginFrame(std::vector<AppEvent>& events) {
    Impl& impl = *m_impl;
    events.insert(events.end(), impl.pending.begin(), impl.pending.end());
    impl.pending.clear();
    impl.RefreshSize();
    double now = emscripten_get_now();
    float seconds = 1.0f / 60.0f;
    // The first frame, and frames around a hidden spell, have no usable interval and report 1/60
    // s. Otherwise 1000 ms to 1016 ms gives 0.016, and a 5 s stall is cut to 0.25.
    if (impl.begun && !impl.skipNextInterval) {
        seconds = static_cast<float>((now - impl.lastBegin) / 1000.0);
    }
    // The flag survives the urgent frame run while hidden and is cleared by the first frame after
    // focus returns, so the hidden time is left out there too.
    if (impl.focused) {
        impl.skipNextInterval = false;
    }
    impl.begun = true;
    impl.lastBegin = now;
    return std::clamp(seconds, 0.0f, 0.25f);
}

void WebBackend::EndFrame() {
    Impl& impl = *m_impl;
    // Frames go on while the context is lost, with events and timing intact; they are just not
    // drawn or counted.
    if (impl.contextLost || !impl.renderer) {
        return;
    }
    impl.renderer->Render(impl.drawable);
    ++impl.presented;
}

int WebBackend::DrawCalls() const {
    // The renderer can be null after a failed restore.
    return m_impl->renderer ? m_impl->renderer->Stats().drawCalls : 0;
}

glm::ivec2 WebBackend::ScreenSize() const {
    return m_impl->drawable;
}

// Called from inside a browser event when focus is lost; an empty function turns the extra frame
// off.
void WebBackend::SetUrgentFrame(std::function<void()> runFrame) {
    m_impl->urgentFrame = std::move(runFrame);
}

void WebBackend::SetFullscreen(bool fullscreen) {
    m_impl->SetFullscreen(fullscreen);
}

int64_t WebBackend::FramesPresented() const {
    return m_impl->presented;
}

void WebBackend::PageHidden() {
    if (Impl::s_current != nullptr) {
        Impl::s_current->SetFocus(false);
    }
}

}  // namespace platform

// C linkage keeps the name plain and KEEPALIVE stops the linker dropping it; the page script looks
// it up in Module with a leading underscore.
extern "C" EMSCRIPTEN_KEEPALIVE void plateful_web_page_hidden() {
    platform::WebBackend::PageHidden();
}

// Feeds the same back action as Escape, and needs no live backend.
extern "C" EMSCRIPTEN_KEEPALIVE void plateful_web_back() {
    platform::Input::FeedBack();
}
