// LoadSceneMgr: the two ways of loading a scene.
#include "game/LoadSceneMgr.hpp"

#include "frame/CoDelegator.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

void LoadSceneMgr::LoadScene(std::string_view sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        LoadSceneSyn(sceneName, nextState);
    } else {
        CoDelegator::StartRoutine(LoadSceneAsync(std::string(sceneName), nextState));
    }
}

void LoadSceneMgr::LoadSceneSyn(std::string_view sceneName, GameState nextState) {
    platform::Scene::Current()->LoadScene(std::string(sceneName));
    GameStateMgr::Instance().SwitchState(nextState);
}

platform::Routine LoadSceneMgr::LoadSceneAsync(std::string sceneName, GameState nextState) {
    // The old scene's objects go at the end of the frame in which the load is asked for; the load is
    // done from the next frame on.
    platform::Scene::Current()->LoadScene(sceneName);
    const int64_t askedIn = platform::Time::FrameCount();
    while (true) {
        float progress = platform::Time::FrameCount() > askedIn ? 1.0f : 0.0f;
        if (progress >= 1.0f) {
            GameStateMgr::Instance().SwitchState(nextState);
            co_return;
        }
        Send::SendMsg(SendType::LoadingProgress, {progress});
        co_await platform::NextFrame();
    }
}
