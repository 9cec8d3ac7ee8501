// RateMgr: the request to rate the game, asked on the way back from the second won level.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "frame/Singleton.hpp"

// Subscribes to ShowRate (sent on every switch from GameVictory to Main) for the whole run. Nothing
// records that the prompt was shown: it shows whenever the level counter reads RateLevel at that moment,
// which in normal play is once, right after the second victory.
class RateMgr : public Singleton<RateMgr> {
public:
    // The counter has already moved on when ShowRate arrives: 3 means the second level was just won.
    static constexpr int RateLevel = 3;

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();

    // Ignores the payload; opens the rating window when the level counter is RateLevel.
    void OnShowRate(BroadcastPayload& objs);
    void ShowRateWindow();
    // Hands over to the store's rating dialog: platform::StoreRating with the page the bundle settings
    // name (SDKBundle::GetRatingPageUrl; "" without usable settings, so the request is only recorded).
    void ShowRate();

private:
    friend class Singleton<RateMgr>;
    RateMgr() = default;
};
