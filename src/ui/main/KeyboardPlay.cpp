// KeyboardPlay: the cursor, its moves and the two key gestures.
#include "ui/main/KeyboardPlay.hpp"

#include "frame/GameInputState.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainWindow.hpp"

#include <algorithm>
#include <array>

namespace {

using platform::Input;
using platform::Key;

// The cursor ring: its size in world units and its lift above the slot.
constexpr float kCursorSize = 0.62f;
constexpr float kCursorLift = 0.02f;

// Null unless the game is in Battle and the current input state really is a GameInputState. The
// cast gives null for any other state, so callers need just one check.
GameInputState* PlayingState() {
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        return nullptr;
    }
    return dynamic_cast<GameInputState*>(PlayerInputMgr::Instance().CurState());
}

// Null when there is no board, no view for the plate, or the slot is outside 0 to SlotCount - 1.
// ShowCursor treats each of these as nothing to point at.
platform::Transform* SlotTransform(int plate, int slot) {
    ChessboardView* board = SceneMgr::Instance().chessboardView.get();
    PlateView* view = board != nullptr ? board->GetPlateView(plate) : nullptr;
    return view != nullptr && slot >= 0 && slot < PlateView::SlotCount
               ? view->Poses[static_cast<size_t>(slot)]
               : nullptr;
}

}  // namespace

void KeyboardPlay::Update() {
    // Pointer input is handled before the keys, so a key pressed in the same frame brings the
    // cursor back, but an arrow key then does not move it.
    if (m_shown && (Input::PointerMoved() || Input::PointerDown())) {
        m_shown = false;
    }
    GameInputState* state = PlayingState();
    const int plates = GameMgr::Instance().chessboard->EnablePlateNum();
    if (state == nullptr || plates <= 0) {
        m_shown = false;
    } else if (Input::AnyKeyPressed()) {
        // The position is kept between levels, so it may lie beyond a smaller board. A remembered
        // plate 9 on a board of 6 plates becomes plate 5.
        m_plate = std::clamp(m_plate, 0, plates - 1);
        m_slot = std::clamp(m_slot, 0, GameMgr::PerPlateFruitNum - 1);
        // Taken before m_shown is set: an arrow press that brings the cursor back only shows it,
        // and moving starts with the next press.
        const bool wasShown = m_shown;
        m_shown = true;
        if (Input::KeyPressed(Key::Select)) {
            Select();
        } else if (Input::KeyPressed(Key::Prop1) || Input::KeyPressed(Key::Prop2) ||
                   Input::KeyPressed(Key::Prop3)) {
            static constexpr std::array kBar = {PropType::Freeze, PropType::Prompt, PropType::Reorder};
            // One prop per frame: with several of these keys pressed together, the lowest number
            // wins.
            const size_t index = Input::KeyPressed(Key::Prop1) ? 0 : Input::KeyPressed(Key::Prop2) ? 1 : 2;
            if (MainWindow* window = MainWindow::Instance(); window != nullptr && window->mainSkillProxy) {
                window->mainSkillProxy->UseProp(kBar[index]);
            }
        } else if (wasShown) {
            // Left wins over Right and Up over Down when both are pressed. One key of each pair
            // together gives a diagonal step.
            Move(Input::KeyPressed(Key::Left)    ? -1
                 : Input::KeyPressed(Key::Right) ? 1
                                                 : 0,
                 Input::KeyPressed(Key::Up)     ? -1
                 : Input::KeyPressed(Key::Down) ? 1
                                                : 0,
                 plates);
        }
    }
    // Runs on every path, so the ring also disappears when play stops and follows its slot while
    // shown.
    ShowCursor();
}

// Treats a row of plates as one line of slots, so a sideways step can cross to the next plate.
// With four plates a row and four slots a plate, Right from plate 5, slot 3 gives row 1 and column
// 4 + 3 + 1 = 8, hence plate 4 + 8 / 4 = 6 and slot 0.
void KeyboardPlay::Move(int dx, int dy, int plates) {
    constexpr int kColumns = GameMgr::PerHangPlateNum * GameMgr::PerPlateFruitNum;
    const int row = m_plate / GameMgr::PerHangPlateNum + dy;
    const int column = (m_plate % GameMgr::PerHangPlateNum) * GameMgr::PerPlateFruitNum + m_slot + dx;
    const int plate = row * GameMgr::PerHangPlateNum + column / GameMgr::PerPlateFruitNum;
    // The column itself must be tested: a step left from column 0 gives -1, and -1 / 4 rounds to
    // 0, which would pass for the same plate. The last test covers a bottom row that is not full.
    // A refused move leaves the cursor where it was.
    if (row >= 0 && column >= 0 && column < kColumns && plate < plates) {
        m_plate = plate;
        m_slot = column % GameMgr::PerPlateFruitNum;
    }
}

void KeyboardPlay::Select() {
    GameInputState* state = PlayingState();
    if (state == nullptr) {
        return;
    }
    const Plate* plate = GameMgr::Instance().chessboard->Get(m_plate);
    if (plate == nullptr) {
        return;
    }
    // The held fruit is checked first, so a drop may target an occupied or an empty slot. A lift
    // needs a value of 0 or more in the slot; a negative one means there is nothing to pick up.
    if (state->TapHolding()) {
        state->DropHeld({m_plate, m_slot, true});
    } else if (plate->Fruits[static_cast<size_t>(m_slot)] >= 0) {
        state->LiftAt({m_plate, m_slot, true});
    }
}

void KeyboardPlay::ShowCursor() {
    platform::Transform* target = m_shown ? SlotTransform(m_plate, m_slot) : nullptr;
    platform::GameObject* cursor = m_cursor.Get();
    if (target == nullptr) {
        if (cursor != nullptr && cursor->ActiveSelf()) {
            cursor->SetActive(false);
        }
        return;
    }
    // The ring is made the first time there is a slot to show it on, in that slot's own scene, and
    // later calls just move it.
    if (cursor == nullptr) {
        platform::Scene* scene = target->gameObject().GetScene();
        if (scene == nullptr) {
            return;
        }
        cursor = &scene->CreateObject("KeyCursor");
        m_cursor = cursor;
        auto& ring = cursor->AddComponent<platform::SpriteRenderer>();
        Util::SetSprite(&ring, "ring", "Builtin");
        ring.size = glm::vec2(kCursorSize);
        ring.billboard = true;
        ring.order = 10;
    }
    if (!cursor->ActiveSelf()) {
        cursor->SetActive(true);
    }
    cursor->transform().SetPosition(target->Position() + glm::vec3(0.0f, kCursorLift, 0.0f));
}
