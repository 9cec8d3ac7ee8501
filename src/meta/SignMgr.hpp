// SignMgr: the daily sign-in. Dormant: its table is never loaded; start-up only reads its two keys.
#pragma once

#include "frame/Singleton.hpp"

#include <string>
#include <string_view>

class SignMgr : public Singleton<SignMgr> {
public:
    // Key from the task type that counts sign-ins.
    static constexpr std::string_view SIGN_DAY_KEY = "SignInDay";
    static constexpr std::string_view LAST_SIGNED_KEY = "LastSignedTime";

    // Days signed in so far.
    int signInDay = 0;
    // The last sign-in's date text ("M/D/YYYY h:mm:ss AM"); yesterday at midnight when never signed in.
    std::string lastSignedTime;

    void Init();
    void Clear() {}

private:
    friend class Singleton<SignMgr>;
    SignMgr() = default;
};
