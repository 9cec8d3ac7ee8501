// GuideMgr: start-up decision, the step queue and the tutorial's end.
#include "tutorial/GuideMgr.hpp"

#include "frame/PlayerInputMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/PropType.hpp"
#include "tutorial/GuideSteps.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/WindowMgr.hpp"
#include "ui/main/MainWindow.hpp"

GuideMgr::GuideMgr() = default;
GuideMgr::~GuideMgr() = default;

void GuideMgr::Init() {
    // A fresh start of the process's game: nothing of an earlier run's tutorial goes on.
    GuideOrder = {};
    CurStep = nullptr;
    HasGuide = LocalSave::GetInt(HasGuideSave, 0) == 1;
    if (HasGuide) {
        return;
    }
    GameDataMgr& data = GameDataMgr::Instance();
    if (data.CurLV() != 1) {
        platform::Log::Warning("GuideMgr: no tutorial flag at level {0}; the tutorial is skipped",
                               data.CurLV());
        LocalSave::SetInt(HasGuideSave, 1);
        LocalSave::SaveAll();
        return;
    }
    if (data.propCtr) {
        data.propCtr->Get(PropType::Prompt).Add(1);
    }
    GuideOrder.push(std::make_unique<GuideClickStartGame>());
    GuideOrder.push(std::make_unique<GuideClickEquipPropAndStartGame>());
    GuideOrder.push(std::make_unique<GuideDrag>());
    GuideOrder.push(std::make_unique<GuideDrag2>());
    GuideOrder.push(std::make_unique<GuideUseProp>());
    GuideStart();
    LocalSave::SetInt(HasGuideSave, 1);
    // On disk at once, with the extra hint: a run killed during the tutorial neither shows it again nor
    // grants the hint twice.
    LocalSave::SaveAll();
}

void GuideMgr::GuideStart() {
    ToolMgr::Instance().DelayCallBack(
        [] {
            PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GuideInput);
            WindowMgr::Instance().OpenWindow<MainWindow>();
            WindowMgr::Instance().OpenWindow<GuideWindow>();
            GuideMgr::Instance().NextStep();
        },
        StartDelay);
}

void GuideMgr::NextStep() {
    if (GuideWindow* window = GuideWindow::Instance()) {
        window->ReInitWindowView();
    }
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GuideInput);
    if (CurStep != nullptr) {
        GuideStep* ended = CurStep;
        // Cleared first: the step is no longer current while its End runs.
        CurStep = nullptr;
        ended->End();
    }
    if (!GuideOrder.empty()) {
        m_started.push_back(std::move(GuideOrder.front()));
        GuideOrder.pop();
        CurStep = m_started.back().get();
        CurStep->Start();
        return;
    }
    WindowMgr::Instance().CloseWindow<GuideWindow>();
    WindowMgr::Instance().OpenWindow<MainWindow>();
    PlayerInputMgr::Instance().ChangeState(PlayerInputEnum::GameState);
}

void GuideMgr::Update() {
    if (CurStep != nullptr) {
        CurStep->Update();
    }
}
