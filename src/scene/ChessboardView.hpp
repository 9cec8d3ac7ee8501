// ChessboardView: the board on screen: one PlateView per model plate, redrawn from the model's bus
// messages, plus the hidden prop-box plate that the hint prop packs its box on.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/BroadcastCallBack.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "scene/PlateView.hpp"

namespace platform {
class GameObject;
}  // namespace platform
class Chessboard;

// Owned by SceneMgr for the whole run. The constructor subscribes the board's messages and takes the
// hidden "Plate" for Box; the destructor unsubscribes. Views never change the model, except the
// rewarded unlock of a plate (PlateView::SeeADUnlock).
class ChessboardView {
public:
    static constexpr int PlateCount = 16;

    std::array<std::unique_ptr<PlateView>, PlateCount> plateViews;
    // The hidden prop-box plate (plate index -1, root mesh renderer off).
    std::unique_ptr<PlateView> Box;
    Chessboard* chessboard = nullptr;
    platform::RoutineHandle UsePropBoxCor;

    ChessboardView();
    ~ChessboardView();
    ChessboardView(const ChessboardView&) = delete;
    ChessboardView& operator=(const ChessboardView&) = delete;

    // Binds object i to plate view i with plate index i (at most PlateCount objects are used).
    void SetModel(const std::vector<platform::GameObject*>& plates);
    void SetData(Chessboard& board);
    // Clear on each of the board's plate views (not on Box).
    void Clear();

    // Bus handlers (payloads as in SendType.hpp).
    void ReFreshOne(BroadcastPayload& objs);
    void AddFruit(BroadcastPayload& objs);
    void OnPlateBox(BroadcastPayload& objs);
    void OnPlateBoxAndMoveOver(BroadcastPayload& objs);
    void ReFreshAll(BroadcastPayload& objs);
    void OnPropBoxFruit(BroadcastPayload& objs);
    void RegameRefresh(BroadcastPayload& objs);
    void ReOrderRefresh(BroadcastPayload& objs);

    // Redraws all 16 plate views from the model, in play or not.
    void ReFreshAll();
    // Shrinks every fruit to nothing, redraws the board and grows the fruits back (0.4 s each way).
    void ScaleRefresh();

    // Plate view i, or nullptr outside 0..15.
    [[nodiscard]] PlateView* GetPlateView(int i) const;

private:
    // Redraws plate i from the model if it is in play; returns its view then.
    PlateView* RedrawInPlay(int i);
    void ScaleAllFruits(float from, float to);
    void Subscribe(bool on);

    platform::Lifetime m_lifetime;
};
