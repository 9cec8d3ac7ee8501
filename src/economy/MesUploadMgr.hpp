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
    // Preferences key (int): the highest level an UnlockLevel report was sent for.
    static constexpr std::string_view UnlockLevelSent = "UnlockLevelSent";

    // Sends ("UnlockLevel", 1) once per installation and subscribes to Victory and LossGame.
    void Init();
    // Unsubscribes both handlers.
    void Clear();

    // Victory: ("UnlockLevel", the new level number), once per level: a level won again after a run
    // was killed before its progress reached the disk is not reported twice. What is reported is
    // recorded and written before the report goes out, so a kill in between loses a report rather
    // than doubling it.
    void OnVictory(BroadcastPayload& obj);
    // LossGame: ("LevelFail", the level number).
    void OnLossGame(BroadcastPayload& obj);

private:
    friend class Singleton<MesUploadMgr>;
    MesUploadMgr() = default;
};
