// The UI event system through real frames and Input: front-most target, click rules, canvas groups, hit
// filters, pointer enter and exit, drags.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CustomMeshGraphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTrigger.hpp"

namespace {

// On the 1080x1920 screen canvas units map 1:1 to pixels with y flipped about the centre.
glm::vec2 AtCanvas(float x, float y) {
    // AtCanvas(0, 0) is pixel (540, 960) and AtCanvas(200, 100) is (740, 860): screen y grows
    // downwards, canvas y upwards.
    return {540.0f + x, 960.0f - y};
}

class UiEvents : public uitest::UiFixture {
protected:
    // A 300x200 button with an image, counting its clicks into clicks[name].
    platform::Button& AddButton(platform::Transform& parent, const std::string& name, glm::vec2 at) {
        platform::GameObject& object = Box(parent, name, {300.0f, 200.0f}, at);
        object.AddComponent<platform::Image>();
        auto& button = object.AddComponent<platform::Button>();
        // The listener outlives this call, so it keeps its own copy of `name`. Names are pushed in
        // click order, so a test can check both which buttons were clicked and in what order.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // A badge canvas on the board: 100 x 100 canvas units, 0.01 world units each, centred at world (2, 1)
    // (screen 740, 860), with a 60-unit "Unlock" button in its middle. Seen by no camera yet.
    platform::Canvas& AddBadge() {
        platform::GameObject& badge = scene.CreateObject("LockBadge");
        badge.transform().SetPosition({2.0f, 1.0f, 0.0f});
        badge.transform().SetLocalScale(glm::vec3(0.01f));
        badge.AddComponent<platform::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        auto& canvas = badge.AddComponent<platform::Canvas>();
        canvas.renderMode = platform::CanvasRenderMode::WorldSpace;
        badge.AddComponent<platform::GraphicRaycaster>();
        // AddButton makes a 300 x 200 button, larger than the whole badge, so it is cut down to
        // leave a border of badge around it.
        AddButton(badge.transform(), "Unlock", {0, 0})
            .gameObject()
            .GetComponent<platform::RectTransform>()
            ->SetSizeDelta({60.0f, 60.0f});
        return canvas;
    }

    std::vector<std::string> clicks;
};

TEST_F(UiEvents, FrontMostTargetWinsWithinACanvasAndAcrossSortOrders) {
    AddButton(Panel("NormalPanel"), "Back", {0, 0});
    AddButton(Panel("NormalPanel"), "Front", {100, 0});  // later sibling: drawn over Back where they overlap
    // Back covers x from -150 to 150 and Front from -50 to 250. x = 50 lies on both, so only the
    // drawing order decides; x = -100 lies on Back alone.
    Tap(AtCanvas(50, 0));
    Tap(AtCanvas(-100, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    // A second root canvas with a higher sort order, enabled before the first: it is still in front.
    clicks.clear();
    platform::GameObject& overlay = platform::CreateUiRoot(scene, "Overlay", nullptr, 5);
    AddButton(*overlay.transform().Find("NormalPanel"), "Overlay", {50, 0});
    // Puts the first canvas below the overlay's 5. The tap at x = 50 is over all three buttons, so
    // only the sort order can pick Overlay.
    Root().GetComponent<platform::Canvas>()->sortOrder = 0;
    Tap(AtCanvas(50, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Overlay"}));
}

struct ClickCase {
    const char* name;
    // May be null when a case needs no change; it runs after both buttons exist and before the
    // press.
    std::function<void(platform::Button& a, platform::Button& b)> setup;
    glm::vec2 press;
    glm::vec2 release;
    // Names in `clicks` after the release; empty means that neither button may click.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClickCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class UiClickRules : public UiEvents, public ::testing::WithParamInterface<ClickCase> {};

// A covers x from -450 to -150 and B from 150 to 450, both with y from -100 to 100. A release at
// (-250, 40) is therefore still on A after moving, while (0, 500) is outside the group and on
// neither button.
TEST_P(UiClickRules, ClickNeedsPressAndReleaseOnOneInteractableButton) {
    const ClickCase& c = GetParam();
    // A at canvas (-300, 0), B at (300, 0), both under a group on the panel.
    platform::Transform& group = Box(Panel(), "Group", {1080.0f, 600.0f}).transform();
    group.gameObject().AddComponent<platform::CanvasGroup>();
    platform::Button& a = AddButton(group, "A", {-300, 0});
    platform::Button& b = AddButton(group, "B", {300, 0});
    if (c.setup) {
        c.setup(a, b);
    }
    Down(c.press);
    Up(c.release);
    EXPECT_EQ(clicks, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiClickRules,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnA", nullptr, AtCanvas(-300, 0), AtCanvas(-250, 40), {"A"}},
        ClickCase{"PressOnAReleaseOnB", nullptr, AtCanvas(-300, 0), AtCanvas(300, 0), {}},
        ClickCase{"PressOnAReleaseOutside", nullptr, AtCanvas(-300, 0), AtCanvas(0, 500), {}},
        ClickCase{"PressOutsideReleaseOnA", nullptr, AtCanvas(0, 500), AtCanvas(-300, 0), {}},
        ClickCase{"NotInteractable",
                  [](platform::Button& a, platform::Button&) { a.SetInteractable(false); },
                  AtCanvas(-300, 0),
                  AtCanvas(-300, 0),
                  {}},
        ClickCase{
            "GroupNotInteractable",
            [](platform::Button& a, platform::Button&) {
                // The button's parent is the group made in the test body, so this switches off B
                // as well as A.
                a.transform().Parent()->gameObject().GetComponent<platform::CanvasGroup>()->interactable =
                    false;
            },
            AtCanvas(-300, 0),
            AtCanvas(-300, 0),
            {}},
        ClickCase{"InactiveButton",
                  [](platform::Button& a, platform::Button&) { a.gameObject().SetActive(false); },
                  AtCanvas(-300, 0),
                  AtCanvas(-300, 0),
                  {}},
        ClickCase{"ImageNotARaycastTarget",
                  [](platform::Button& a, platform::Button&) {
                      // The button stays active and interactable; it is the image that the pointer
                      // hits, so without it as a target the press finds no button.
                      a.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(false);
                  },
                  AtCanvas(-300, 0),
                  AtCanvas(-300, 0),
                  {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiEvents, GroupThatDoesNotBlockRaycastsLetsTheTapThrough) {
    AddButton(Panel(), "Beneath", {0, 0});
    // Made after Beneath, so it lies in front, and it fills the whole screen. It has no button of
    // its own: a tap it catches is simply lost.
    platform::GameObject& cover = Box(Panel(), "Cover", {1080.0f, 1920.0f});
    cover.AddComponent<platform::Image>().SetColor({0, 0, 0, 0.5f});
    auto& group = cover.AddComponent<platform::CanvasGroup>();
    Tap(AtCanvas(0, 0));
    EXPECT_TRUE(clicks.empty()) << "the cover blocks the tap";
    EXPECT_TRUE(platform::EventSystem::IsPointerOverUI(AtCanvas(0, 0)));

    // The image stays visible and keeps its own raycast setting; the group alone takes the cover
    // out of the hit test.
    group.blocksRaycasts = false;
    Tap(AtCanvas(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Beneath"}));
    // Beneath ends at y = 100, so at y = 700 there is only the cover, which no longer counts as UI
    // under the pointer.
    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI(AtCanvas(0, 700)));
}

TEST_F(UiEvents, HitFilterLetsTapsThroughItsHole) {
    AddButton(Panel(), "UnderHole", {0, 0});
    AddButton(Panel(), "UnderFrame", {0, 600});
    // A full-screen dimmer with a 400x400 hole in the middle, as the tutorial's mask.
    platform::GameObject& mask = Box(Panel(), "Mask", {1080.0f, 1920.0f});
    auto& graphic = mask.AddComponent<platform::CustomMeshGraphic>();
    // True means the graphic takes the hit, false lets it pass to whatever lies behind.
    graphic.SetHitFilter([](const platform::CustomMeshGraphic& self, glm::vec2 screen) {
        glm::vec2 local;
        if (!self.ScreenPointToLocal(screen, local)) {
            // A point that cannot be converted counts as a hit, so the mask blocks when in doubt.
            return true;
        }
        // The hole is open only where both coordinates are strictly within 200 of the centre. (0,
        // 0) passes through to UnderHole; (0, 600) fails on y, so the mask keeps the tap from
        // UnderFrame.
        return !(std::abs(local.x) < 200.0f && std::abs(local.y) < 200.0f);
    });
    Tap(AtCanvas(0, 0));
    Tap(AtCanvas(0, 600));
    EXPECT_EQ(clicks, (std::vector<std::string>{"UnderHole"}));
    const auto& hits = platform::EventSystem::RaycastAll(AtCanvas(0, 0));
    // Stops the test here if there are no hits, since front() on an empty list is undefined. The
    // front-most hit comes first, and the mask must not be it.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject().Name(), "UnderHole");
}

TEST_F(UiEvents, PointerEnterAndExitFollowTheHoveredObject) {
    platform::GameObject& card = Box(Panel(), "Card", {400.0f, 400.0f});
    card.AddComponent<platform::Image>();
    platform::GameObject& icon = Box(card.transform(), "Icon", {100.0f, 100.0f});
    icon.AddComponent<platform::Image>();
    std::vector<std::string> journal;
    // The triggers share one journal by reference, so entries from both objects keep their true
    // order; the name is copied because it is local to this lambda.
    auto watch = [&journal](platform::GameObject& object) {
        auto& trigger = object.AddComponent<platform::PointerTrigger>();
        std::string name = object.Name();
        trigger.onPointerEnter = [&journal, name](platform::PointerEventData&) {
            journal.push_back("enter " + name);
        };
        trigger.onPointerExit = [&journal, name](platform::PointerEventData&) {
            journal.push_back("exit " + name);
        };
    };
    watch(card);
    watch(icon);

    Move(AtCanvas(150, 150));  // on the card only
    Move(AtCanvas(0, 0));      // on the icon, inside the card
    Move(AtCanvas(150, 0));    // back on the card
    Move(AtCanvas(500, 800));  // off both
    // The icon is a child of the card, so moving onto it does not leave the card: there is no
    // "exit Card" at the second move and no second "enter Card" at the third.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Card", "enter Icon", "exit Icon", "exit Card"}));
    EXPECT_EQ(platform::EventSystem::HoveredObject(), nullptr);
}

TEST_F(UiEvents, ButtonTintFollowsHoverPressAndInteractability) {
    platform::Button& button = AddButton(Panel(), "Tinted", {0, 0});
    platform::Graphic& image = *button.TargetGraphic();
    Frames(1);
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    Move(AtCanvas(0, 0));
    EXPECT_EQ(image.Tint(), button.colors.highlightedColor);
    Down(AtCanvas(0, 0));
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    Up(AtCanvas(0, 0));
    // The pointer is still over the button after the release, so the tint goes back to
    // highlighted, not to normal.
    EXPECT_EQ(image.Tint(), button.colors.highlightedColor);
    // A group on the button's own object is enough to disable it. The pointer has not moved, so
    // the disabled colour must win over the highlighted one.
    button.gameObject().AddComponent<platform::CanvasGroup>().interactable = false;
    Frames(1);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);
    EXPECT_EQ(image.Color(), glm::vec4(1.0f)) << "the tint never changes the graphic's own colour";
}

TEST_F(UiEvents, ListenersCanBeRemovedByHandleOrAllAtOnce) {
    platform::Button& button = AddButton(Panel(), "B", {0, 0});
    int extra = 0;
    platform::ListenerHandle handle = button.onClick.AddListener([&extra] { ++extra; });
    Tap(AtCanvas(0, 0));
    // The first removal reports success. The handle is spent after that, so the second returns
    // false and removes nothing.
    EXPECT_TRUE(button.onClick.RemoveListener(handle));
    EXPECT_FALSE(button.onClick.RemoveListener(handle));
    Tap(AtCanvas(0, 0));
    EXPECT_EQ(extra, 1);
    // The listener from AddButton has its own handle and still counts both taps, while `extra` got
    // only the first.
    EXPECT_EQ(clicks.size(), 2u);

    // A listener that clears every listener while the click is delivered stops the rest at once.
    button.onClick.RemoveAllListeners();
    // Clears the list it is being called from, itself included, so the event must cope with its
    // listeners vanishing in the middle of a call.
    button.onClick.AddListener([&button, &extra] {
        ++extra;
        button.onClick.RemoveAllListeners();
    });
    button.onClick.AddListener([&extra] { extra += 100; });
    Tap(AtCanvas(0, 0));
    Tap(AtCanvas(0, 0));
    // 1 from before plus 1 from the clearing listener. If the next listener had still run, this
    // would be 102; the second tap finds nobody to call.
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

TEST_F(UiEvents, DraggingAwayFromAButtonCancelsItsClickAndFeedsTheDragReceiver) {
    platform::GameObject& surface = Box(Panel(), "Surface", {1080.0f, 1920.0f});
    surface.AddComponent<platform::Image>();
    auto& drags = surface.AddComponent<platform::DragTrigger>();
    std::vector<std::string> journal;
    drags.onBeginDrag = [&journal](platform::PointerEventData&) { journal.push_back("begin"); };
    drags.onDrag = [&journal](platform::PointerEventData& e) {
        journal.push_back("drag " + std::to_string(int(e.delta.y)));
    };
    drags.onEndDrag = [&journal](platform::PointerEventData&) { journal.push_back("end"); };
    // The button is a child of the surface, so a drag that starts on it has to reach the
    // DragTrigger on its parent.
    AddButton(surface.transform(), "Row", {0, 0});

    // 60 units down in 3 moves are 20 pixels each. Canvas y falls while screen y grows, so the
    // delta is +20. Already the first move passes the threshold, which is why all three arrive as
    // drags.
    Drag(AtCanvas(0, 0), AtCanvas(0, -60), 3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "drag 20", "drag 20", "drag 20", "end"}));

    // A short wobble under the threshold is still a click.
    journal.clear();
    // Only 6 pixels in all, 3 per move, so no drag begins and the release still counts as a click.
    Drag(AtCanvas(0, 0), AtCanvas(0, -6), 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
    EXPECT_TRUE(journal.empty());
}

// A camera looking down -z, 100 pixels per world unit, world origin at the screen's centre.
void LookAtBadges(platform::Canvas& canvas) {
    platform::UiEventCamera camera;
    camera.screenPointToRay = [](glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) {
        // Pixel (740, 860) gives (2, 1), the centre of the badge. The ray starts at z = 10 and
        // runs towards the badge at z = 0. The direction is the same for every pixel, so there is
        // no perspective.
        origin = {(screen.x - 540.0f) / 100.0f, (960.0f - screen.y) / 100.0f, 10.0f};
        direction = {0.0f, 0.0f, -1.0f};
        return true;
    };
    // The exact inverse of the ray's x and y above. Change both together, or the rectangle on
    // screen and the hits will no longer match.
    camera.worldToScreen = [](glm::vec3 world, glm::vec2& screen) {
        screen = {540.0f + world.x * 100.0f, 960.0f - world.y * 100.0f};
        return true;
    };
    canvas.SetEventCamera(camera);
}

TEST_F(UiEvents, WorldCanvasIsHitThroughItsEventCamera) {
    platform::GameObject& badge = AddBadge().gameObject();

    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI({740.0f, 860.0f})) << "no event camera yet";
    LookAtBadges(*badge.GetComponent<platform::Canvas>());
    platform::UiRect rect;
    // The badge is 100 units * 0.01 = 1 world unit wide, so 100 pixels: from x = 690 to 790.
    ASSERT_TRUE(badge.GetComponent<platform::RectTransform>()->GetScreenRect(rect));
    EXPECT_NEAR(rect.min.x, 740.0f - 50.0f, 1e-3f);
    EXPECT_NEAR(rect.size.x, 100.0f, 1e-3f);
    // The button reaches 30 pixels from the centre in each direction: 25 is inside it, while 40 in
    // the next tap is only on the badge.
    Tap({740.0f + 25.0f, 860.0f - 25.0f});
    Tap({740.0f + 40.0f, 860.0f});  // inside the badge, outside the 60-unit button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Unlock"}));
}

// A window drawn over the board takes the tap, though the board's badge canvas was made after the
// window's canvas and has the same sort order (a defeat window's button over a locked plate's advert
// button).
TEST_F(UiEvents, AWindowOverAWorldCanvasTakesTheTap) {
    AddButton(Panel(), "GiveUp", {200, 100});  // 300 x 200 around screen (740, 860)
    // The badge's button lies under the same pixel and can be hit through this camera, so the
    // check below really is a choice between two buttons.
    LookAtBadges(AddBadge());
    Tap({740.0f, 860.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"GiveUp"}));
}

TEST_F(UiEvents, ADestroyedTargetIsForgottenSafely) {
    platform::Button& button = AddButton(Panel(), "Doomed", {0, 0});
    Down(AtCanvas(0, 0));
    scene.Destroy(&button.gameObject());
    // Lets the destruction take effect while the pointer is still down. `button` must not be used
    // after this, and the release has to find no pressed object left to click.
    Frames(1);
    Up(AtCanvas(0, 0));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(platform::EventSystem::PressedObject(), nullptr);
}

}  // namespace
