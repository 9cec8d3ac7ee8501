// Launch: the game's entry component: start-up, the fixed manager order and the game's own frame step.
#pragma once

#include "frame/SingletonComponent.hpp"
#include "persistence/SaveSchedule.hpp"

#include <string_view>

namespace platform {
class Scene;
}

// The app puts it on the first object of the start scene. Its object carries the routine runner, the
// sound players and the crash hook, and survives scene loads. The engine runs its hooks:
// - Awake: process-wide settings and the companion components;
// - Start (its first frame): InitClient, which loads the tables and runs InitLogic; a start-up step that
//   throws, a missing or empty table and a missing or broken template stop the start: logged, and
//   the program ends with status 1;
// - Update: the frame step, first of every frame's Updates since Launch is created first;
// - LateUpdate: the progress is written when a save moment asks for it (SaveSchedule);
// - losing focus and quitting: the preferences, then the leaderboard files, are written; losing focus
//   during a level also opens the settings window's pause (SettingsWindow::PauseForFocusLoss).
class Launch : public SingletonComponent<Launch> {
public:
    static constexpr std::string_view TypeName = "Launch";

    // The start scene: the entry object "Launch" with this component (made first, so its frame step
    // runs before every other Update), the UI root the windows go into ("templates/ui/UIRoot"), then the
    // advert and analytics bundle's root object, whose creation starts the bundle.
    // Needs the game's component types registered and the preferences open.
    static Launch& CreateStartScene(platform::Scene& scene);

    // Loading, the tables, then InitLogic.
    void InitClient();
    // Every manager in its fixed order, the switch to Main, then the tutorial and the camera.
    void InitLogic();

protected:
    // Does not run the base's duplicate check: the entry object is made once, by the app.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    // The preferences store (fully synced), then the leaderboard files.
    void Flush();
    // One save moment's write: the changed preferences in one transaction, the leaderboard files if
    // they changed; logged with the time it took.
    void SaveProgress(SaveMoment moment);
    // What the storage layer's helper thread could not do since the last call (BackgroundSync).
    static void LogSaveProblems();

    // InitClient ran to its end.
    bool m_started = false;
};
