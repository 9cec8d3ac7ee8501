// The window backend with SDL's offscreen video driver: the demo scene drawn and saved as a PNG, and the
// event pump's pointer, focus and quit paths.
#include "platform/backend/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/Engine.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/OffscreenWindow.hpp"
#include "support/Png.hpp"
#include "support/TestSupport.hpp"

namespace {

using platform::AppEvent;
using testsupport::Distance;
using testsupport::Png;
using testsupport::ReadPng;

using SdlBackendTest = OffscreenWindowTest;

// Runs the whole path from template text to pixels: register the component types, parse,
// instantiate, run three frames, save a PNG and probe chosen points of it. The types must be
// registered before the parse, because the parser looks up each component's type name in the
// registry.
TEST_F(SdlBackendTest, DemoSceneScreenshotShowsTheSceneOverTheBackdrop) {
    platform::ComponentRegistry registry;
    platform::RegisterRenderComponents(registry);
    platform::RegisterCameraComponents(registry);
    platform::RegisterUiComponents(registry);
    platform::TtfFontMetrics::InstallAsCurrent();
    auto text = platform::Resources::LoadText("templates/demo/RenderDemo");
    ASSERT_TRUE(text.has_value());
    auto demo = platform::Template::Parse(*text, "templates/demo/RenderDemo.json", registry);
    ASSERT_NE(demo, nullptr);

    platform::Engine engine(*backend);
    platform::GameObject* root = engine.GetScene().Instantiate(*demo);
    ASSERT_NE(root, nullptr);
    // Run returns the number of frames it ran, so a smaller value would mean the loop ended early.
    EXPECT_EQ(engine.Run(3), 3);
    testsupport::TempDir dir;
    auto file = dir.Path() / "demo.png";
    ASSERT_TRUE(backend->Screenshot(file));

    Png png = ReadPng(file);
    ASSERT_NE(png.pixels, nullptr);
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    // Between the top bar and the floor only the camera's clear colour (#FFF1E0) shows.
    glm::ivec4 backdrop(0xFF, 0xF1, 0xE0, 255);
    // A small distance is allowed instead of equality, so slight rounding of the colour does not
    // fail the test.
    EXPECT_LE(Distance(png.At(270, 150), backdrop), 6);
    EXPECT_EQ(png.At(270, 150).a, 255) << "alpha is forced opaque";
    // Where the box stands the picture is the box, not the backdrop or the floor.
    platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The probe point comes from projecting the box's world position, so it follows the template
    // if the box is moved there. Screen points and PNG rows both count from the top left, so no
    // flip is needed.
    glm::vec3 box = root->Find("Table/Box")->transform().Position();
    glm::vec3 onScreen = camera->WorldToScreenPoint(box);
    glm::ivec4 boxPixel = png.At(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    // Two lower bounds are needed: a pixel far from the backdrop could still be the floor, so the
    // floor colour is ruled out separately.
    EXPECT_GT(Distance(boxPixel, backdrop), 60);
    EXPECT_GT(Distance(boxPixel, glm::ivec4(0xF3, 0xC9, 0xA8, 255)), 40) << "not the floor either";
    // The start button of the UI panel is drawn over the scene in its own green.
    platform::UiRect start;
    ASSERT_TRUE(root->Find("UI/Panel/Start")->GetComponent<platform::RectTransform>()->GetScreenRect(start));
    // The sample lies 12 pixels in from the left edge at mid height, inside the button but away
    // from its centre.
    glm::ivec4 button = png.At(static_cast<int>(start.min.x + 12), static_cast<int>(start.Center().y));
    EXPECT_LE(Distance(button, glm::ivec4(0x4C, 0xC3, 0x6B, 255)), 40)
        << button.r << "," << button.g << "," << button.b;
    EXPECT_GT(backend->GetRenderer().Stats().meshes, 5);
    EXPECT_GT(backend->GetRenderer().Stats().glyphs, 10) << "the texts of the panel and the label";
    EXPECT_GE(backend->GetRenderer().Stats().sprites, 1) << "the apple billboard";
}

// Expected places in the 540 by 960 picture: at half scale the 400-unit mask covers x 170..370 and
// y 380..580, while the unclipped big image would cover x 20..520 and y 230..730. The badge is 100
// * 0.01 = 1 unit, or 96 pixels, centred at x = 270 - 2 * 96 = 78, so it covers x 30..126 and y
// 432..528.
TEST_F(SdlBackendTest, UiIsClippedByMasksAndWorldCanvasesStandInTheScene) {
    platform::ComponentRegistry registry;
    platform::RegisterRenderComponents(registry);
    platform::RegisterCameraComponents(registry);
    platform::RegisterUiComponents(registry);
    // A camera 10 units in front of the origin sees 96 pixels a unit; the overlay canvas is at half scale.
    auto scene = platform::Template::Parse(R"({"name": "Root", "children": [
        {"name": "Camera", "transform": {"position": [0, 0, 10]}, "components": [{"type": "Camera",
          "projection": "Orthographic", "orthographicSize": 5, "clearColor": "#000000", "main": true}]},
        {"name": "Badge", "transform": {"position": [-2, 0, 0], "scale": [0.01, 0.01, 0.01]},
          "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
          "children": [{"name": "Face", "rect": {"stretch": true},
                        "components": [{"type": "Image", "color": "#0000FF"}]}]},
        {"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
          {"name": "Mask", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "RectMask"}], "children": [
            {"name": "Big", "rect": {"sizeDelta": [1000, 1000]},
             "components": [{"type": "Image", "color": "#FF0000"}]}]}]}]})",
                                           "mask-test", registry);
    ASSERT_NE(scene, nullptr);
    platform::Engine engine(*backend);
    ASSERT_NE(engine.GetScene().Instantiate(*scene), nullptr);
    engine.Run(2);
    testsupport::TempDir dir;
    ASSERT_TRUE(backend->Screenshot(dir.Path() / "mask.png"));
    Png png = ReadPng(dir.Path() / "mask.png");
    ASSERT_NE(png.pixels, nullptr);
    EXPECT_EQ(png.At(270, 480), glm::ivec4(255, 0, 0, 255)) << "inside the mask";
    // Row 385 is five pixels inside the mask's top edge at 380, so a mask placed or scaled
    // slightly wrong shows up here.
    EXPECT_EQ(png.At(270, 385), glm::ivec4(255, 0, 0, 255)) << "inside, near the mask's top edge";
    // This point and the one at row 360 lie inside the big image but outside the mask, so black
    // proves the clipping and not merely the image's size.
    EXPECT_EQ(png.At(160, 480), glm::ivec4(0, 0, 0, 255)) << "the big image is cut at the mask";
    EXPECT_EQ(png.At(270, 360), glm::ivec4(0, 0, 0, 255));
    // The big image would also reach this point if it were not clipped, so blue needs both the
    // mask and the world canvas to work.
    EXPECT_EQ(png.At(78, 480), glm::ivec4(0, 0, 255, 255)) << "the world canvas at x = -2";
    // Row 560 is 80 pixels below the badge's centre, past its half height of 48.
    EXPECT_EQ(png.At(78, 560), glm::ivec4(0, 0, 0, 255)) << "and it is one unit tall";
}

// Points the regular face at a file that does not exist, draws a label for several frames, and
// checks that something still appears and that the failure is logged a single time.
TEST_F(SdlBackendTest, TextWithoutItsFontIsDrawnAsBarsAndLoggedOnce) {
    platform::ComponentRegistry registry;
    platform::RegisterCameraComponents(registry);
    platform::RegisterUiComponents(registry);
    auto scene = platform::Template::Parse(R"({"name": "Root", "children": [
        {"name": "Camera", "components": [{"type": "Camera", "clearColor": "#FFFFFF", "main": true}]},
        {"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "rect": {"sizeDelta": [800, 200]}, "components": [{"type": "Text",
            "text": "MMMM MMMM", "fontSize": 120, "color": "#000000", "alignment": "MiddleCenter"}]}]}]})",
                                           "font-test", registry);
    ASSERT_NE(scene, nullptr);
    platform::FontLibrary& fonts = platform::FontLibrary::Instance();
    // The font library is one shared instance, so this path stays in force for later tests until
    // it is set back at the end.
    fonts.SetFontFile(platform::FontFace::Regular, "/nonexistent/DejaVuSans.ttf");
    // The capture starts before the engine draws, so it sees the first failure to open the font
    // and any repeat in later frames.
    platform::LogCapture log;
    {
        platform::Engine engine(*backend);
        ASSERT_NE(engine.GetScene().Instantiate(*scene), nullptr);
        engine.Run(3);
        testsupport::TempDir dir;
        ASSERT_TRUE(backend->Screenshot(dir.Path() / "bars.png"));
        Png png = ReadPng(dir.Path() / "bars.png");
        ASSERT_NE(png.pixels, nullptr);
        // The label spans x 70..470 around y 480: some of it is darkened by the bars.
        int dark = 0;
        for (int x = 70; x < 470; ++x) {
            // Only one row is sampled, two pixels above the label's centre. Of its 400 columns
            // more than 100 must be dark, which a few stray pixels cannot reach.
            dark += png.At(x, 478).r < 200 ? 1 : 0;
        }
        EXPECT_GT(dark, 100);
        // The bars still count as glyphs in the renderer's statistics.
        EXPECT_GT(backend->GetRenderer().Stats().glyphs, 0);
    }
    fonts.SetFontFile(platform::FontFace::Regular,
                      platform::FontLibrary::DefaultFontFile(platform::FontFace::Regular));
    EXPECT_EQ(log.Count("DejaVuSans.ttf' cannot be opened"), 1u);
}

// Feeds raw SDL events through whole engine frames and reads the result from the shared Input
// state. Each push is followed by one Frame, which pumps the queue and makes presses and releases
// visible for that frame.
TEST_F(SdlBackendTest, MouseAndFingerFeedOnePointerPath) {
    platform::Engine engine(*backend);
    // SDL_PushEvent copies the event into its queue, so passing the address of a local is fine.
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    push(down);
    // What SDL synthesises from a touch must not press the pointer a second time.
    SDL_Event synthesized = down;
    synthesized.button.which = SDL_TOUCH_MOUSEID;
    synthesized.button.x = 300;
    push(synthesized);
    ASSERT_TRUE(engine.Frame());
    EXPECT_TRUE(platform::Input::PointerDown());
    // The synthesized press was queued later with x = 300, so a position still at 100 shows that
    // it was dropped and did not overwrite the real one.
    EXPECT_EQ(platform::Input::PointerPosition(), glm::vec2(100.0f, 200.0f));
    // Nothing may be left over, or a second press would surface in a following frame.
    EXPECT_EQ(platform::Input::PendingEvents(), 0u);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    ASSERT_TRUE(engine.Frame());
    EXPECT_TRUE(platform::Input::PointerUp());

    // A finger is placed in drawable pixels; a second finger is not the pointer.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // The id ties later events to this finger: the first one down, 7, owns the pointer until it
    // lifts.
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    push(other);
    ASSERT_TRUE(engine.Frame());
    EXPECT_TRUE(platform::Input::PointerDown());
    glm::vec2 size(platform::Screen::Size());
    // SDL gives finger positions as fractions of the window, so on a 540 by 960 screen (0.5, 0.25)
    // becomes (270, 240). The second finger at 0.9 would have given x = 486.
    EXPECT_EQ(platform::Input::PointerPosition(), glm::vec2(size.x * 0.5f, size.y * 0.25f));
    // Copied from the second finger, so it carries id 8 and must not release the pointer held by
    // id 7.
    SDL_Event lift = other;
    lift.type = SDL_FINGERUP;
    push(lift);
    ASSERT_TRUE(engine.Frame());
    EXPECT_TRUE(platform::Input::PointerHeld()) << "the second finger lifting leaves the first down";
}

// Calls the backend's BeginFrame directly, without an engine, so the test sees the list of
// application events itself and has to advance Input by hand.
TEST_F(SdlBackendTest, FocusChangesQuitAndBackReachTheGame) {
    std::vector<AppEvent> events;
    auto window = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // no change: not delivered twice
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->BeginFrame(events);
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::FocusGained}));

    // Emptied so that the next comparison covers only the second batch of events.
    events.clear();
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Input is static and may hold state from earlier frames. The reset has to come before the
    // backend pumps the queue, because that is when the Esc press is handed to Input.
    platform::Input::Reset();
    backend->BeginFrame(events);
    // Esc is a step back for the game to answer, not a quit; closing the window quits.
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Quit}));
    // A press handed over by the backend becomes readable once Input begins its frame, and the
    // next BeginFrame clears it.
    platform::Input::BeginFrame();
    EXPECT_TRUE(platform::Input::BackPressed());
    platform::Input::BeginFrame();
    EXPECT_FALSE(platform::Input::BackPressed()) << "one step per press";
}

// Minimising: the frame that sees it runs and hears of the focus loss; the next one waits in the event
// queue until the window is restored, and that wait is not part of its frame time.
TEST_F(SdlBackendTest, MinimisedWindowWaitsAndTheWaitIsNoFrameTime) {
    // SDL_AddTimer needs the timer subsystem, and the matching quit at the end releases this
    // reference.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    std::vector<AppEvent> events;
    auto pushWindow = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    backend->BeginFrame(events);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    backend->BeginFrame(events);
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::FocusLost}));

    // SDL's timer thread restores the window while the next frame waits.
    constexpr Uint32 kAwayMs = 80;
    // The callback runs on another thread, which is allowed because SDL_PushEvent is thread-safe.
    // Returning 0 cancels the timer, so it fires once.
    SDL_TimerID restore = SDL_AddTimer(
        kAwayMs,
        [](Uint32, void*) -> Uint32 {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_RESTORED;
            SDL_PushEvent(&event);
            return 0;
        },
        nullptr);
    // Checked before the waiting frame starts: without a running timer nothing would restore the
    // window and BeginFrame would go on waiting.
    ASSERT_NE(restore, 0);
    events.clear();
    auto before = std::chrono::steady_clock::now();
    float frameSeconds = backend->BeginFrame(events);
    auto waited = std::chrono::steady_clock::now() - before;
    // The 5 ms of slack allow for timer granularity: a wait of 75 ms already passes.
    EXPECT_GE(waited, std::chrono::milliseconds(kAwayMs - 5)) << "the frame did not wait";
    // The limit is half of the 80 ms spent away, so a frame time that included the wait would
    // exceed it.
    EXPECT_LT(frameSeconds, 0.04f) << "the time away leaked into the frame time";
    // A restore alone brings no FocusGained; only SDL's own focus event does that.
    EXPECT_TRUE(events.empty());
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// A hidden window is treated like a minimised one: focus is lost and the next frame waits. The
// quit is queued before that frame, so the wait finds it at once; if quit did not end the wait,
// this test would hang instead of failing.
TEST_F(SdlBackendTest, QuitWhileMinimisedEndsTheWait) {
    std::vector<AppEvent> events;
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&hidden);
    backend->BeginFrame(events);
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::FocusLost}));
    events.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend->BeginFrame(events);
    // Quit arrives alone, with no FocusGained before it, because the window never came back.
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Quit}));
}

}  // namespace
