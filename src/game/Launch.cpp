// Launch: start-up order and the per-frame order of the game's managers.
#include "game/Launch.hpp"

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
#include "game/GameStateSteps.hpp"
#include "meta/GradeMgr.hpp"
#include "meta/ScoreMgr.hpp"
#include "meta/ShopMgr.hpp"
#include "meta/SignMgr.hpp"
#include "meta/TaskMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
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
#include "tutorial/ContitionGuideMgr.hpp"
#include "tutorial/GuideMgr.hpp"

#include <locale>

Launch& Launch::CreateStartScene(platform::Scene& scene) {
    Launch& launch = scene.CreateObject(std::string(TypeName)).AddComponent<Launch>();
    if (const platform::Template* uiRoot = LocalAssetMgr::Instance().Load_UITemplate("UIRoot")) {
        scene.Instantiate(*uiRoot);
    }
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
    InitClient();
}

void Launch::InitClient() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    RefDataMgr::Instance().InitBasic();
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
    ContitionGuideMgr::Instance().Init();
    CameraMgr::Instance().Init();
}

void Launch::Update() {
    // A resized window is sized for before anything hit-tests this frame.
    CameraMgr::Instance().Update();
    TimeUpdateGapMgr::Instance().Update();
    PlayerInputMgr::Instance().Update();
    HoverViewMgr::Instance().KeepPos();
    SceneMgr::Instance().Update();
    gamestate::Update();
    GuideMgr::Instance().Update();
    ContitionGuideMgr::Instance().Update();
}

void Launch::OnApplicationFocus(bool focus) {
    if (!focus) {
        Flush();
    }
}

void Launch::OnApplicationQuit() {
    Flush();
}

void Launch::Flush() {
    LocalSave::SaveAll();
    RankTop100Mgr::Instance().SaveOnGameExit();
}
