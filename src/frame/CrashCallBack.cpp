// CrashCallBack: starts the crash catcher and flushes the preferences store when it fires.
#include "frame/CrashCallBack.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/CrashCatcher.hpp"

// Awake hands the catcher its crash handler first and starts it second, so the handler is already
// in place once the catcher runs; a caught crash then flushes the preferences before anything is
// logged.
void CrashCallBack::Awake() {
    platform::Log::Info("【CrashCallBack :Try InitCarshCallBack");
    platform::CrashCatcher::SetCrashHandler(&CrashCallBack::HandleCrash);
    platform::CrashCatcher::Init(&CrashCallBack::CrashInitCallBack);
}

void CrashCallBack::CrashInitCallBack() {
    platform::Log::Info("【CrashCallBack :InitCarshCallBack");
}

void CrashCallBack::HandleCrash() {
    LocalSave::SaveAll();
    platform::Log::Info("【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CrashHandle() {
    LocalSave::SaveAll();
    platform::Log::Info("【CrashCallBack :CarshHandle");
}
