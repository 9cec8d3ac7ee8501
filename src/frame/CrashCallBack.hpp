// CrashCallBack: the game's side of the crash catcher; flushes the preferences when a crash is caught.
#pragma once

#include "platform/core/Component.hpp"

#include <string_view>

// Put it on a scene object that lives as long as the process. Its Awake starts the platform crash
// catcher with CarshInitCallBack as the start notification and CarshCallBack as the crash handler.
// The catcher calls CarshCallBack from inside a signal handler: it only flushes and logs.
class CrashCallBack : public platform::Cloneable<CrashCallBack> {
public:
    static constexpr std::string_view TypeName = "CrashCallBack";

    // The catcher is running.
    static void CarshInitCallBack();
    // A crash was caught: flush the preferences store, then log.
    static void CarshCallBack();
    // The same flush under the catcher's second entry name (this catcher calls CarshCallBack).
    static void CarshHandle();

protected:
    void Awake() override;
};
