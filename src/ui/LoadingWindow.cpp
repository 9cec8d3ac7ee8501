// LoadingWindow: its progress subscription.
#include "ui/LoadingWindow.hpp"

#include "frame/Send.hpp"

// Keeps the latest load progress by subscribing to the broadcast in InitMsg and dropping the
// subscription in ClearMsg.
void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress,
                        BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::OnLoadingProgress(BroadcastPayload& objs) {
    if (!objs.empty()) {
        // The pointer form of any_cast gives null for another type, such as a double, and progress
        // keeps its last value.
        if (const float* value = std::any_cast<float>(&objs[0])) {
            progress = *value;
        }
    }
}
