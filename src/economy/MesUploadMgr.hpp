// MesUploadMgr: reports level progress (first run, levels won and lost) to the analytics of the SDK bundle.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"

#include <string_view>

// Every report is the design event "UploadEvent" with a text and a level number, e.g.
// "UploadEvent:UnlockLevel:9".
class MesUploadMgr : public Singleton<MesUploadMgr> {
public:
    static constexpr std::string_view UploadEvent = "UploadEvent";
    // Preferences key (int): 1 once the first-run report was sent.
    static constexpr std::string_view FirstUpload = "FirstUpload";

    // Sends ("UnlockLevel", 1) once per installation and subscribes to Victory and LossGame.
    void Init();
    // Unsubscribes both handlers.
    void Clear();

    // Victory: ("UnlockLevel", the new level number).
    void OnVictory(BroadcastPayload& obj);
    // LossGame: ("LevelFail", the level number).
    void OnLossGame(BroadcastPayload& obj);

private:
    friend class Singleton<MesUploadMgr>;
    MesUploadMgr() = default;
};
