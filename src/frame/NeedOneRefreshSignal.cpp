// The one-shot refresh flag's transitions.
#include "frame/NeedOneRefreshSignal.hpp"

// Keeps the flag raised from SetNeedRefresh until the first Update after DoRefreshCall, however
// many frames that takes.
void NeedOneRefreshSignal::SetNeedRefresh() {
    singal = true;
    HasRefeshSingal = false;
}

void NeedOneRefreshSignal::DoRefreshCall() {
    HasRefeshSingal = true;
}

void NeedOneRefreshSignal::Update() {
    if (HasRefeshSingal) {
        singal = false;
    }
}
