// LoadSceneMgr: switching scenes behind the loading state, then entering the state asked for.
#pragma once

#include "frame/GameState.hpp"
#include "frame/Singleton.hpp"
#include "platform/routine/Routine.hpp"

#include <string>
#include <string_view>

// The game as built runs everything in its start scene and never calls LoadScene.
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void Clear() {}

    // Switches to Loading, then loads sceneName at once (syn) or over frames on CoDelegator, and then
    // switches to nextState.
    void LoadScene(std::string_view sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(std::string_view sceneName, GameState nextState);
    // The load over frames: LoadingProgress (a float 0..1) every frame until it is done, then nextState.
    platform::Routine LoadSceneAsync(std::string sceneName, GameState nextState);

private:
    friend class Singleton<LoadSceneMgr>;
    LoadSceneMgr() = default;
};
