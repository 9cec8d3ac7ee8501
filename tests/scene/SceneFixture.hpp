// Test fixture of the level scene: a headless 540x960 engine with the real assets and tables, the board
// and truck models, and the scene built as start-up builds it (SceneMgr, CameraMgr, HoverViewMgr), on
// HeadlessGame.
#pragma once

#include "frame/ClickDataProxy.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/tween/TweenManager.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameMgr.hpp"
#include "scene/CameraMgr.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/HoverViewMgr.hpp"
#include "scene/SceneMgr.hpp"
#include "support/HeadlessGame.hpp"
#include "tables/RefDataMgr.hpp"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

class SceneFixture : public testsupport::HeadlessGame {
protected:
    // Short frames, so pulses of 0.15 s and 0.2 s can be watched on their way.
    static constexpr float kFrameSeconds = 0.05f;

    SceneFixture() : HeadlessGame(kFrameSeconds) {}

    void SetUp() override {
        RefDataMgr::Instance().InitBasic();
        platform::Input::Reset();
        platform::Screen::SetSize({540, 960});
        ObjectPool::Instance().Init();
        // The model objects the views bind to, without GameMgr's own subscriptions.
        GameMgr::Instance().chessboard = std::make_unique<Chessboard>();
        GameMgr::Instance().CarData = std::make_unique<CarData>();
        SceneMgr::Instance().Init();
        HoverViewMgr::Instance().initMsg();
        CameraMgr::Instance().Init();
    }
    void TearDown() override {
        HoverViewMgr::Instance().ClearMsg();
        SceneMgr::Instance().Clear();
        platform::Input::Reset();
    }

    Chessboard& Board() { return *GameMgr::Instance().chessboard; }
    ChessboardView& BoardView() { return *SceneMgr::Instance().chessboardView; }
    PlateView& View(int plate) { return *BoardView().plateViews[static_cast<size_t>(plate)]; }
    platform::Camera& MainCamera() { return *platform::Camera::Main(); }

    // A level of n plates in play: the model's count, then the scene as entering Main builds it.
    void BuildLevel(int n) {
        Board().SetEnablePlateNum(n);
        SceneMgr::Instance().ClearScene();
        SceneMgr::Instance().RandomScene(n);
    }
    void Redraw() { Send::SendMsg(SendType::ChessboardAllChange); }

    // The screen point (pixels, top-left origin) of a world point under the main camera.
    glm::vec2 ScreenOf(glm::vec3 world) {
        glm::vec3 screen = MainCamera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // (plate, slot) of the slot collider hit through the screen point, or nothing.
    std::optional<glm::ivec2> HitAt(glm::vec2 screen) {
        platform::RaycastHit hit;
        if (!platform::Physics::RaycastFromScreen(MainCamera(), screen, &hit)) {
            return std::nullopt;
        }
        auto* proxy = hit.gameObject().GetComponent<ClickDataProxy>();
        if (proxy == nullptr) {
            return glm::ivec2(-2, -2);
        }
        return glm::ivec2(proxy->PlateIndex, proxy->SelfIndex);
    }
};
