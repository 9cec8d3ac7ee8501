// Test fixtures of the level windows: a light one (the window framework with the models the windows read)
// and one on the whole started game for the flows that change the game state.
#pragma once

#include "GameWindowModels.hpp"
#include "WindowFixture.hpp"
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "game/GameFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "support/ScriptedAdNetwork.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainWindowComponents.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace levelwindows {

// The screen point at the middle of a control (for taps through the event system).
inline glm::vec2 CentreOf(const platform::Component& control) {
    platform::UiRect screen;
    auto* rect = control.gameObject().GetComponent<platform::RectTransform>();
    EXPECT_TRUE(rect != nullptr && rect->GetScreenRect(screen)) << control.gameObject().Name();
    return screen.Center();
}

inline bool IsOpen(std::string_view name) {
    const std::vector<std::string>& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), name) != open.end();
}

inline void SetHeld(PropType type, int count) {
    PropNum<PropType>& stock = GameDataMgr::Instance().propCtr->Get(type);
    stock.Add(count - stock.PropHasNum());
}

inline int Held(PropType type) {
    return GameDataMgr::Instance().propCtr->Get(type).PropHasNum();
}

// The window framework with the real templates, a throw-away preferences store, the tables and the
// models the windows read; the game sits in Main. Nothing switches the game state here by itself.
class LevelWindowFixture : public windowtest::WindowFixture {
protected:
    windowtest::GameWindowModels models;

    explicit LevelWindowFixture(glm::ivec2 screen = {1080, 1920}) : WindowFixture(screen) {
        ChestMgr::Instance().Init();
        GameStateMgr::Instance().curState = GameState::Main;
    }
    ~LevelWindowFixture() override { GameStateMgr::Instance().curState = GameState::None; }

    void TapControl(const platform::Component& control) { Tap(CentreOf(control)); }
    // The tip the ad manager shows when no advert is ready.
    static bool AdNotReadyTipShown() {
        KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
        return tip != nullptr && tip->hasOpen && tip->txtTitle != nullptr &&
               tip->txtTitle->GetText() == "Please wait, AD not ready";
    }

    testsupport::TempDir dir;
    platform::ScopedPrefs prefs{dir.Path()};
};

// The whole game started headless (quarter-second frames), sitting in Main.
// No advert ever loads unless a test answers the scripted network.
class StartedGameFixture : public GameFixture {
protected:
    testsupport::ScriptedAdNetwork ads;

    void SetUp() override {
        Start();
        ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    }

    void Tap(const platform::Component& control) {
        glm::vec2 at = CentreOf(control);
        platform::Input::FeedPointerDown(at);
        engine.Frame();
        platform::Input::FeedPointerUp(at);
        engine.Frame();
    }
};

}  // namespace levelwindows
