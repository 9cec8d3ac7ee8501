// Launch: start-up order and the per-frame order of the game's managers.
#include "game/Launch.hpp"

#include "SDKBundle/Internal/KoSDKBundleBehaviour.hpp"
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "economy/MesUploadMgr.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "frame/CoDelegator.hpp"
#include "frame/CrashCallBack.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/LanguageMgr.hpp"
#include "frame/LocalAssetMgr.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "frame/SettingsMgr.hpp"
#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "frame/Util.hpp"
#include "game/BackStep.hpp"
#include "game/GameStateSteps.hpp"
#include "game/LevelKeeper.hpp"
#include "meta/GradeMgr.hpp"
#include "meta/ScoreMgr.hpp"
#include "meta/ShopMgr.hpp"
#include "meta/SignMgr.hpp"
#include "meta/TaskMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/UnlockFruitMgr.hpp"
#include "rating/RateMgr.hpp"
#include "scene/CameraMgr.hpp"
#include "scene/HoverViewMgr.hpp"
#include "scene/SceneMgr.hpp"
#include "scene/ShowFlyMgr.hpp"
#include "tables/RefDataMgr.hpp"
#include "tutorial/ConditionGuideMgr.hpp"
#include "tutorial/GuideMgr.hpp"
#include "ui/SettingsWindow.hpp"
#include "ui/main/KeyboardPlay.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

Launch& Launch::CreateStartScene(platform::Scene& scene) {
    Launch& launch = scene.CreateObject(std::string(TypeName)).AddComponent<Launch>();
    if (const platform::Template* uiRoot = LocalAssetMgr::Instance().Load_UITemplate("UIRoot")) {
        scene.Instantiate(*uiRoot);
    }
    // After the UI root: the bundle's start may ask for consent in a window.
    KoSDKBundleBehaviour::CreateBundleObject(scene);
    return launch;
}

void Launch::Awake() {
    platform::Log::Info(" Launch Awake Begin......");
    platform::Log::Info(" KoFrameWork Version:0.2.7");
    // Numbers and dates are written the en-US way everywhere: "." decimal point, no grouping; the
    // classic locale writes them so. Keeping the screen awake and the vertical sync are the window
    // backend's (it refuses the screen saver and asks for a swap interval of 1).
    std::locale::global(std::locale::classic());
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    // Every button the player presses answers with the tap sound.
    platform::Button::SetClickFeedback([] { SoundMgr::Instance().PlaySound(SoundName::Tap); });
    // The app opens the preferences before it makes this object, so a crash from here on can flush them.
    Util::AddMissingComponent<CrashCallBack>(gameObject());
    gameObject().SetKeepAcrossLoads(true);
}

void Launch::Start() {
    try {
        InitClient();
        // The UI root was loaded with the start scene, the level scene, pools and windows just now.
        if (std::vector<std::string> failed = LocalAssetMgr::TakeFailedTemplates(); !failed.empty()) {
            throw std::runtime_error(fmt::format(
                "the template {0} is missing or broken (see the errors above)", fmt::join(failed, ", ")));
        }
        m_started = true;
    } catch (const std::exception& error) {
        // Running on half-started would play with missing managers and could save over good files.
        platform::Log::Error("Start-up failed: {0}; the game cannot run", error.what());
        platform::Application::Fail(1);
    }
}

void Launch::InitClient() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    RefDataMgr::Instance().InitBasic();
    RefDataMgr::CheckBasic();
    InitLogic();
}

void Launch::InitLogic() {
    LanguageMgr::Instance().Init();
    ObjectPool::Instance().Init();
    GameDataMgr::Instance().Init();
    GradeMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    ChestMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    SettingsMgr::Instance().Init();
    GameMgr::Instance().Init();
    SceneMgr::Instance().Init();
    PlayerInputMgr::Instance().Init();
    HoverViewMgr::Instance().initMsg();
    RankTop100Mgr::Instance().Init();
    // UnlockFruitMgr's Init does nothing; its instance is made here in the fixed order all the same.
    UnlockFruitMgr::Instance();
    RateMgr::Instance().Init();
    ShowFlyMgr::Instance().Init();
    MesUploadMgr::Instance().Init();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    GuideMgr::Instance().Init();
    ConditionGuideMgr::Instance().Init();
    CameraMgr::Instance().Init();
    // Last: a level left unfinished is offered over the main screen.
    LevelKeeper::Instance().Init();
}

void Launch::Update() {
    if (!m_started) {
        return;
    }
    // A resized window is sized for before anything hit-tests this frame.
    CameraMgr::Instance().Update();
    TimeUpdateGapMgr::Instance().Update();
    BackStep::Update();
    PlayerInputMgr::Instance().Update();
    KeyboardPlay::Instance().Update();
    HoverViewMgr::Instance().KeepPos();
    SceneMgr::Instance().Update();
    gamestate::Update();
    GuideMgr::Instance().Update();
    ConditionGuideMgr::Instance().Update();
    LevelKeeper::Instance().Update();
}

// Last of the frame, after the routines and tweens where most changes happen.
void Launch::LateUpdate() {
    if (!m_started) {
        return;
    }
    LogSaveProblems();
    const double now = platform::Time::UnscaledTimeSinceStart();
    const bool pending = LocalSave::HasPendingChanges() || RankTop100Mgr::Instance().HasUnsavedChanges();
    if (std::optional<SaveMoment> moment = SaveSchedule::Due(now, pending)) {
        SaveProgress(*moment);
    }
}

void Launch::SaveProgress(SaveMoment moment) {
    const auto begin = std::chrono::steady_clock::now();
    // Written now, synced to the disk by the storage layer's helper thread: the frame waits for no disk.
    const bool saved = LocalSave::SaveAll(platform::PrefsSync::Background);
    RankTop100Mgr::Instance().SaveChanges();
    SaveSchedule::Written(platform::Time::UnscaledTimeSinceStart());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    // A failed save was logged (once, then counted) where it failed; a read-only run writes nothing. The
    // level in play is written up to once a second: detail for a debug session.
    if (saved && !platform::Storage::ReadOnly()) {
        if (moment == SaveMoment::LevelInPlay) {
            platform::Log::Debug("Progress saved ({0}) in {1:.2f} ms", SaveSchedule::Name(moment),
                                 took.count());
        } else {
            platform::Log::Info("Progress saved ({0}) in {1:.2f} ms", SaveSchedule::Name(moment),
                                took.count());
        }
    }
}

void Launch::LogSaveProblems() {
    for (const std::string& problem : platform::BackgroundSync::TakeProblems()) {
        platform::Log::Error("Saving: {0}", problem);
    }
}

void Launch::OnApplicationFocus(bool focus) {
    if (!focus) {
        Flush();
        if (m_started && SettingsWindow::PauseForFocusLoss()) {
            platform::Log::Info("focus lost during the level: paused");
        }
    }
}

void Launch::OnApplicationQuit() {
    Flush();
    if (m_started) {
        // The last words on writes that kept failing, and on the helper thread's last jobs.
        platform::BackgroundSync::EndStreaks();
        LogSaveProblems();
    }
}

void Launch::Flush() {
    // A start that failed part-way has lists and managers that were never read: writing them would
    // replace the player's files with empty ones.
    if (!m_started) {
        return;
    }
    // Queued writes first, so none of them lands after these.
    platform::BackgroundSync::Finish();
    LevelKeeper::Instance().WriteNow();
    LocalSave::SaveAll();
    RankTop100Mgr::Instance().SaveOnGameExit();
    SaveSchedule::Written(platform::Time::UnscaledTimeSinceStart());
}
