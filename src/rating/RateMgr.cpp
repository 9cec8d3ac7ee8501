// RateMgr: the ShowRate subscription, the level check and the hand-over to the store bridge.
#include "rating/RateMgr.hpp"

#include "SDKBundle/SDKBundle.hpp"
#include "frame/Send.hpp"
#include "platform/services/StoreRating.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "rating/RateWindow.hpp"
#include "ui/WindowMgr.hpp"

// Turns the ShowRate message into a rating window at one level, and passes the player's consent on
// to the store. InitMsg has to run before the message is sent for the prompt to appear.
void RateMgr::InitMsg() {
    Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack(this, &RateMgr::OnShowRate));
}

void RateMgr::ClearMsg() {
    // The object and method here must be the same pair that InitMsg registered, or the
    // subscription stays in place.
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
    platform::StoreRating::RequestReview(SDKBundle::GetRatingPageUrl());
}
