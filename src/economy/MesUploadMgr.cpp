// MesUploadMgr: the first-run report and the level won and lost reports.
#include "economy/MesUploadMgr.hpp"

#include "SDKBundle/SDKBundle.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"

#include <any>
#include <cstdint>

namespace {

void Upload(std::string_view what, int32_t level) {
    SDKBundle::TrackCustomEvent(MesUploadMgr::UploadEvent, {std::string(what), level});
}

}  // namespace

void MesUploadMgr::Init() {
    // Any stored value but 1 (missing, a text, a stray number) means the first-run report is still owed.
    if (LocalSave::GetInt(FirstUpload, 0) != 1) {
        LocalSave::SetInt(FirstUpload, 1);
        LocalSave::SaveAll(platform::PrefsSync::Normal);
        Upload("UnlockLevel", 1);
    }
    Send::RegisterMsg(SendType::Victory, BroadcastCallBack(this, &MesUploadMgr::OnVictory));
    Send::RegisterMsg(SendType::LossGame, BroadcastCallBack(this, &MesUploadMgr::OnLossGame));
}

void MesUploadMgr::Clear() {
    Send::UnregisterMsg(SendType::Victory, BroadcastCallBack(this, &MesUploadMgr::OnVictory));
    Send::UnregisterMsg(SendType::LossGame, BroadcastCallBack(this, &MesUploadMgr::OnLossGame));
}

void MesUploadMgr::OnVictory(BroadcastPayload& obj) {
    const int32_t level = std::any_cast<int32_t>(obj.at(0));
    const int sent = LocalSave::GetInt(UnlockLevelSent, 0);
    if (level <= sent) {
        platform::Log::Info("UnlockLevel {0} was reported before (up to {1}); not sent again", level, sent);
        return;
    }
    LocalSave::SetInt(UnlockLevelSent, level);
    // The level counter was raised before Victory: both go out in this one transaction.
    LocalSave::SaveAll(platform::PrefsSync::Normal);
    Upload("UnlockLevel", level);
}

void MesUploadMgr::OnLossGame(BroadcastPayload& obj) {
    Upload("LevelFail", std::any_cast<int32_t>(obj.at(0)));
}
