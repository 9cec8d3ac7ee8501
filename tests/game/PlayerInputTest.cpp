// The input states through the headless pointer: what reaches the bus as PlayerClickDown/PlayerClickUp
// for presses on a slot, on a collider without slot data, on the UI and on empty space, per input state.
#include "frame/PlayerInputMgr.hpp"

#include "frame/BlockInput.hpp"
#include "frame/BroadcastCallBack.hpp"
#include "frame/ClickDataProxy.hpp"
#include "frame/FrameFixture.hpp"
#include "frame/GameInputState.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputState.hpp"
#include "frame/Send.hpp"
#include "game/GameComponents.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRoot.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideState.hpp"
#include "tutorial/GuideStep.hpp"

#include <glm/vec2.hpp>

#include <any>
#include <memory>
#include <utility>
#include <vector>

namespace {

using platform::GameObject;

// One recorded bus message with its payload. The defaulted equality lets a test compare a whole
// vector at once, so a missing, extra or reordered message fails just as a wrong slot does.
struct Click {
    SendType msg;
    int32_t plate;
    int32_t slot;
    bool operator==(const Click&) const = default;
};

// Steps the top input state as Launch does, first in the frame.
class InputPump : public platform::Component {
protected:
    // Runs inside engine.Frame(), so an input state sees fed pointer events when a test steps a
    // frame, not when it feeds them.
    void Update() override { PlayerInputMgr::Instance().Update(); }
};

// A tutorial step that lets only presses and releases on one slot through, and rewrites releases to
// (-1, -1) when asked to.
class OneSlotStep : public GuideStep {
public:
    int plate = 0;
    int slot = 0;
    bool offBoardRelease = false;
    // The indices come in by reference, so a step can change what is sent as well as refuse it.
    // With offBoardRelease set, a release returns true before the slot comparison and is let
    // through wherever it lands; a press is still compared. Returning false drops the touch.
    bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) override {
        if (msg == SendType::PlayerClickUp && offBoardRelease) {
            plateIndex = -1;
            FruitIndex = -1;
            return true;
        }
        return plateIndex == plate && FruitIndex == slot;
    }
};

// Builds a small scene seen from above, with one screen point for each kind of target, and records
// what the input states send. A test picks a state with Use, feeds the pointer with Press and
// Release, then compares clicks. The managers are singletons that outlive a test, so TearDown has
// to put back what SetUp and the tests changed in them.
class PlayerInputTest : public FrameFixture {
protected:
    static constexpr int32_t kPlate = 5;
    static constexpr int32_t kSlot = 2;

    void SetUp() override {
        FrameFixture::SetUp();
        scene.CreateObject("InputPump").AddComponent<InputPump>();
        GameObject& cameraObject = scene.CreateObject("Main Camera");
        // Ten units up and pitched to look straight down, the camera sees the y = 0 plane face on.
        // World x and z then choose the screen position, and with the orthographic projection
        // height does not shift it.
        cameraObject.transform().SetPosition({0.0f, 10.0f, 0.0f});
        cameraObject.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->projection = platform::CameraProjection::Orthographic;
        camera->isMain = true;

        // A slot of plate 5 in the middle, and a bare collider (a table top) to its right.
        GameObject& slotObject = scene.CreateObject("FruitPos2");
        // The slot and the table have boxes one unit wide with their objects 2.5 units apart,
        // which leaves a 1.5 unit gap, so no point can hit both. Nothing stands at x = -2.5, the
        // point used for empty space.
        slotObject.AddComponent<platform::BoxCollider>().size = glm::vec3(1.0f, 0.2f, 1.0f);
        auto& proxy = slotObject.AddComponent<ClickDataProxy>();
        proxy.PlateIndex = kPlate;
        proxy.SelfIndex = kSlot;
        GameObject& table = scene.CreateObject("Table");
        table.transform().SetPosition({2.5f, 0.0f, 0.0f});
        table.AddComponent<platform::BoxCollider>().size = glm::vec3(1.0f, 0.2f, 1.0f);

        // A button-sized UI element low on the screen, over another slot that it hides from touches.
        GameObject& ui = platform::CreateUiRoot(scene);
        GameObject& button = ui.transform().Find("NormalPanel")->gameObject().CreateChild("BtnStart");
        auto& rect = button.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({300.0f, 200.0f});
        rect.SetAnchoredPosition({0.0f, -600.0f});
        button.AddComponent<platform::Image>();

        // These conversions need the camera already placed and set to orthographic, so they come
        // after its setup.
        slotPoint = ScreenOf({0.0f, 0.0f, 0.0f});
        tablePoint = ScreenOf({2.5f, 0.0f, 0.0f});
        emptyPoint = ScreenOf({-2.5f, 0.0f, 0.0f});
        // 600 reference pixels below the middle on a canvas scaled by 540 / 1080.
        uiPoint = {270.0f, 480.0f + 300.0f};
        GameObject& hidden = scene.CreateObject("FruitPosUnderButton");
        // The depth of 10 equals the camera's height, which puts the converted point on the plane
        // of the other slots. That places this slot exactly beneath uiPoint, the pixel (270, 780).
        glm::vec3 under = camera->ScreenToWorldPoint(glm::vec3(uiPoint, 10.0f));
        hidden.transform().SetPosition({under.x, 0.0f, under.z});
        hidden.AddComponent<platform::BoxCollider>().size = glm::vec3(1.0f, 0.2f, 1.0f);
        auto& hiddenProxy = hidden.AddComponent<ClickDataProxy>();
        // Plate 9 and slot 1 differ from kPlate and kSlot. If a touch went through the button, the
        // test would record (9, 1) instead of (-1, -1), and the failure would show which object
        // was hit.
        hiddenProxy.PlateIndex = 9;
        hiddenProxy.SelfIndex = 1;

        Send::RegisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &PlayerInputTest::OnDown));
        Send::RegisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &PlayerInputTest::OnUp));
        // The tutorial's input state is registered by the game layer's hook.
        InstallGameHooks();
        // Has to follow InstallGameHooks, or the guide state would not be among the states that
        // Init sets up.
        PlayerInputMgr::Instance().Init();
        // The guide state passes touches on in Battle and ignores them in GameStartAnim, so the
        // tests start from Battle.
        GameStateMgr::Instance().curState = GameState::Battle;
        engine.Frame();
    }
    // The callbacks are built anew from the same object and method, which is how the bus finds the
    // ones to remove. They must go before the fixture does, because they point at it. CurStep may
    // still point at a OneSlotStep local to a test body that has already ended, so it is cleared
    // before the base class tears down.
    void TearDown() override {
        Send::UnregisterMsg(SendType::PlayerClickDown, BroadcastCallBack(this, &PlayerInputTest::OnDown));
        Send::UnregisterMsg(SendType::PlayerClickUp, BroadcastCallBack(this, &PlayerInputTest::OnUp));
        GuideMgr::Instance().CurStep = nullptr;
        GameStateMgr::Instance().curState = GameState::None;
        GameStateMgr::Instance().preState = GameState::None;
        FrameFixture::TearDown();
    }

    // Drops the depth that WorldToScreenPoint returns, since pointer events carry just x and y.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void OnDown(BroadcastPayload& objs) { Record(SendType::PlayerClickDown, objs); }
    void OnUp(BroadcastPayload& objs) { Record(SendType::PlayerClickUp, objs); }
    // Checks the payload's shape as well as its values: there must be two entries, and any_cast
    // throws unless each holds exactly an int32_t. The size check comes first because the next
    // line indexes both entries.
    void Record(SendType msg, BroadcastPayload& objs) {
        ASSERT_EQ(objs.size(), 2u);
        clicks.push_back({msg, std::any_cast<int32_t>(objs[0]), std::any_cast<int32_t>(objs[1])});
    }

    // One event and one frame per call, so by the time it returns any message it caused is already
    // in clicks.
    void Press(glm::vec2 at) {
        platform::Input::FeedPointerDown(at);
        engine.Frame();
    }
    // The pointer is moved first so that the release is judged at its own position and not where
    // the press happened. The drag test depends on this.
    void Release(glm::vec2 at) {
        platform::Input::FeedPointerMove(at);
        platform::Input::FeedPointerUp(at);
        // The move makes no edge, so the release lands in the same frame.
        engine.Frame();
    }
    // Clears clicks after the switch, so a test sees what came later. The pointer itself is left
    // alone: a finger pressed before Use is still down after it.
    void Use(PlayerInputEnum state) {
        PlayerInputMgr::Instance().ChangeState(state);
        clicks.clear();
    }

    // Belongs to the scene object it was added to; the fixture just borrows it between SetUp and
    // TearDown.
    platform::Camera* camera = nullptr;
    glm::vec2 slotPoint{0.0f};
    glm::vec2 tablePoint{0.0f};
    glm::vec2 uiPoint{0.0f};
    glm::vec2 emptyPoint{0.0f};
    std::vector<Click> clicks;
};

// Checks the concrete class behind each enum value, so two states registered under each other's
// keys would fail even though the count of three still held.
TEST_F(PlayerInputTest, InitRegistersThreeStatesAndStartsInThePlayState) {
    PlayerInputMgr& input = PlayerInputMgr::Instance();
    EXPECT_EQ(input.LogState.size(), 3u);
    EXPECT_NE(dynamic_cast<BlockInput*>(input.GetState(PlayerInputEnum::BlockInput)), nullptr);
    EXPECT_NE(dynamic_cast<GuideState*>(input.GetState(PlayerInputEnum::GuideInput)), nullptr);
    EXPECT_NE(dynamic_cast<GameInputState*>(input.GetState(PlayerInputEnum::GameState)), nullptr);
    ASSERT_EQ(input.InputStack.size(), 1u);
    EXPECT_EQ(input.CurState(), input.GetState(PlayerInputEnum::GameState));
}

// Where the finger goes down and comes up decides the payload; the press is always sent in play.
TEST_F(PlayerInputTest, PlayStateSendsThePlateAndSlotUnderThePointerOrMinusOnes) {
    struct Case {
        const char* name;
        glm::vec2 at;
        int32_t plate;
        int32_t slot;
    };
    const Case cases[] = {
        {"a slot", slotPoint, kPlate, kSlot},
        {"a collider without slot data", tablePoint, -1, -1},
        {"a UI control over a slot", uiPoint, -1, -1},
        {"empty space", emptyPoint, -1, -1},
    };
    // Press and release use the same point, so both messages must carry the same pair. A miss is
    // still sent, as (-1, -1), which tells the receiver that the touch hit no slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Press(c.at);
        Release(c.at);
        EXPECT_EQ(clicks, (std::vector<Click>{{SendType::PlayerClickDown, c.plate, c.slot},
                                              {SendType::PlayerClickUp, c.plate, c.slot}}));
    }
}

TEST_F(PlayerInputTest, ADragSendsThePressWhereItStartsAndTheReleaseWhereItEnds) {
    // Any live transform will do here. It has to be set before the press, since the test follows
    // the pointer through both halves of the drag.
    PlayerInputMgr::Instance().DrawTr = &scene.CreateObject("DraggedFruit").transform();
    Press(slotPoint);
    EXPECT_NE(PlayerInputMgr::Instance().DrawTr, nullptr) << "a press keeps the dragged model";
    Release(tablePoint);
    EXPECT_EQ(clicks, (std::vector<Click>{{SendType::PlayerClickDown, kPlate, kSlot},
                                          {SendType::PlayerClickUp, -1, -1}}));
    // The release clears DrawTr even though it lands on the table, where the payload is (-1, -1).
    EXPECT_EQ(PlayerInputMgr::Instance().DrawTr, nullptr) << "the release lets the dragged model go";
}

TEST_F(PlayerInputTest, BlockInputSendsNothing) {
    Use(PlayerInputEnum::BlockInput);
    Press(slotPoint);
    Release(slotPoint);
    EXPECT_TRUE(clicks.empty());
}

// The press happened while the board was blocked: its release is not the play state's to send. A
// press seen before a switch away and back still has its release sent.
TEST_F(PlayerInputTest, AReleaseIsSentOnlyAfterAPressTheStateSaw) {
    Use(PlayerInputEnum::BlockInput);
    Press(slotPoint);
    // The finger is still down at this point. The play state becomes current without having seen
    // the press, so the release that follows must stay silent.
    Use(PlayerInputEnum::GameState);
    Release(slotPoint);
    EXPECT_TRUE(clicks.empty());

    Press(slotPoint);
    Use(PlayerInputEnum::BlockInput);
    Use(PlayerInputEnum::GameState);
    Release(slotPoint);
    // The press at the start of this half was sent too, but Use emptied the record, so the release
    // stands alone here.
    EXPECT_EQ(clicks, (std::vector<Click>{{SendType::PlayerClickUp, kPlate, kSlot}}));
}

TEST_F(PlayerInputTest, UnregisteredStatesAreLoggedAndChangeNothing) {
    PlayerInputMgr& input = PlayerInputMgr::Instance();
    PlayerInputState* before = input.CurState();
    platform::LogCapture log;
    // The value 7 has no registered state. ChangeState and PushState each log the message once,
    // which makes the count of two, and neither touches the stack.
    input.ChangeState(static_cast<PlayerInputEnum>(7));
    input.PushState(static_cast<PlayerInputEnum>(7));
    EXPECT_EQ(log.Count("没有对应的输入状态"), 2u);
    EXPECT_EQ(input.CurState(), before);
    EXPECT_EQ(input.InputStack.size(), 1u);

    PlayerInputState* kept = input.GetState(PlayerInputEnum::BlockInput);
    // The manager takes ownership of the new state through the unique_ptr, but on a taken key it
    // logs an error and keeps the old one. Comparing pointers proves this, as both objects are of
    // the same class.
    input.LogStates(PlayerInputEnum::BlockInput, std::make_unique<BlockInput>());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "已经存在对应的输入状态"));
    EXPECT_EQ(input.GetState(PlayerInputEnum::BlockInput), kept) << "the first registration stays";
}

TEST_F(PlayerInputTest, ChangeStateReplacesTheTopSoOneStateIsEverOnTheStack) {
    PlayerInputMgr& input = PlayerInputMgr::Instance();
    // GameState appears twice in a row so that changing to the state already on top is covered
    // too: it must not add a second entry.
    for (PlayerInputEnum state : {PlayerInputEnum::BlockInput, PlayerInputEnum::GuideInput,
                                  PlayerInputEnum::GameState, PlayerInputEnum::GameState}) {
        input.ChangeState(state);
        EXPECT_EQ(input.InputStack.size(), 1u);
        EXPECT_EQ(input.CurState(), input.GetState(state));
    }
}

// In the guided level a slot touch reaches the rules only with the step's consent; a miss goes out as
// (-1, -1) without asking.
TEST_F(PlayerInputTest, GuideStateAsksTheCurrentStepForSlotTouches) {
    Use(PlayerInputEnum::GuideInput);
    Press(slotPoint);
    Release(slotPoint);
    EXPECT_TRUE(clicks.empty()) << "no current step: slot touches are dropped";
    Press(emptyPoint);
    Release(emptyPoint);
    EXPECT_EQ(clicks,
              (std::vector<Click>{{SendType::PlayerClickDown, -1, -1}, {SendType::PlayerClickUp, -1, -1}}));

    // Lives on the test's stack while GuideMgr holds a plain pointer to it, so it must outlast
    // every frame run below.
    OneSlotStep rule;
    GuideMgr::Instance().CurStep = &rule;
    rule.plate = kPlate;
    // The plate matches but the slot does not: a touch on (5, 2) compared with (5, 0) makes
    // CheckInput return false for both press and release.
    rule.slot = 0;
    clicks.clear();
    Press(slotPoint);
    Release(slotPoint);
    EXPECT_TRUE(clicks.empty()) << "the step rejects slot 2";

    rule.slot = kSlot;
    // The press is now compared as (5, 2) and accepted unchanged, while the release skips the
    // comparison and leaves as (-1, -1).
    rule.offBoardRelease = true;
    Press(slotPoint);
    Release(slotPoint);
    EXPECT_EQ(clicks, (std::vector<Click>{{SendType::PlayerClickDown, kPlate, kSlot},
                                          {SendType::PlayerClickUp, -1, -1}}))
        << "the release goes out as the step rewrote it";
}

TEST_F(PlayerInputTest, GuideStateIgnoresTouchesOutsideBattle) {
    Use(PlayerInputEnum::GuideInput);
    GameStateMgr::Instance().curState = GameState::GameStartAnim;
    // Empty space is used because the guide state sends such touches without asking a step. No
    // step is set here, so a slot touch would be dropped anyway and would prove nothing about the
    // game state.
    Press(emptyPoint);
    Release(emptyPoint);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
