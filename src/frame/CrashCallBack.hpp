// CrashCallBack: the game's side of the crash catcher; flushes the preferences when a crash is caught.
#pragma once

#include "platform/core/Component.hpp"

#include <string_view>

// Put it on a scene object that lives as long as the process. Its Awake starts the platform crash
// catcher with CrashInitCallBack as the start notification and HandleCrash as the crash handler.
// The catcher calls HandleCrash from inside a signal handler: it only flushes and logs.
class CrashCallBack : public platform::Cloneable<CrashCallBack> {
public:
    static constexpr std::string_view TypeName = "CrashCallBack";

    // The catcher is running.
    static void CrashInitCallBack();
    // A crash was caught: flush the preferences store, then log.
    static void HandleCrash();
    // The same flush under the catcher's second entry name (this catcher calls HandleCrash).
    static void CrashHandle();

protected:
    void Awake() override;
};
