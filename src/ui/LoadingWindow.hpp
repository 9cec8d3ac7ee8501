// LoadingWindow: the screen shown while the game loads; it listens to the load progress while open.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

// Template "ui/Win_LoadingWindow". The progress (LoadingProgress, a float 0..1) is received and not shown.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr std::string_view WindowName = "LoadingWindow";

    // The last progress received.
    float progress = 0.0f;

    void InitMsg() override;
    void ClearMsg() override;
    void OnLoadingProgress(BroadcastPayload& objs);
};
