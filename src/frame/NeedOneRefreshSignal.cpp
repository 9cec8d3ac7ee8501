// The one-shot refresh flag's transitions.
#include "frame/NeedOneRefreshSignal.hpp"

// A request raises signal, which stays up until the first Update after DoRefreshCall reports the
// refresh.
void NeedOneRefreshSignal::SetNeedRefresh() {
    signal = true;
    HasRefreshSignal = false;
}

void NeedOneRefreshSignal::DoRefreshCall() {
    HasRefreshSignal = true;
}

void NeedOneRefreshSignal::Update() {
    if (HasRefreshSignal) {
        signal = false;
    }
}
