// RateMgr: the ShowRate subscription, the level check and the hand-over to the store bridge.
#include "rating/RateMgr.hpp"

#include "frame/Send.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/StoreRating.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "rating/RateWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <nlohmann/json.hpp>

void RateMgr::InitMsg() {
    Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack(this, &RateMgr::OnShowRate));
}

void RateMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::ShowRate, BroadcastCallBack(this, &RateMgr::OnShowRate));
}

void RateMgr::OnShowRate(BroadcastPayload& /*objs*/) {
    if (GameDataMgr::Instance().CurLV() == RateLevel) {
        ShowRateWindow();
    }
}

void RateMgr::ShowRateWindow() {
    WindowMgr::Instance().OpenWindow<RateWindow>();
}

void RateMgr::ShowRate() {
    platform::StoreRating::RequestReview(RatePageUrl());
}

std::string RateMgr::RatePageUrl() {
    const std::optional<std::string> text = platform::Resources::LoadText(SettingsPath);
    if (!text) {
        platform::Log::Warning("RateMgr: no bundle settings \"{0}\"; no rating page", SettingsPath);
        return {};
    }
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) {
        platform::Log::Error("RateMgr: the bundle settings \"{0}\" are not a JSON object", SettingsPath);
        return {};
    }
    const auto field = settings.find(RatePageField);
    if (field == settings.end()) {
        return {};
    }
    if (!field->is_string()) {
        platform::Log::Error("RateMgr: \"{0}\" of the bundle settings is not a text", RatePageField);
        return {};
    }
    return field->get<std::string>();
}
