/*
 * Clears the tweens, UI events, time scale and crash catcher before the singletons, and the table
 * caches last, in one fixed sequence that keeps no state of its own.
 */
#include "support/GameReset.hpp"

#include "frame/SingletonRegistry.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/CrashCatcher.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tables/RefDataMgr.hpp"

namespace testsupport {

void ResetGame() {
    platform::KillAllTweens();
    platform::EventSystem::Reset();
    platform::Time::SetTimeScale(1.0f);
    platform::CrashCatcher::Uninstall();
    SingletonRegistry::ResetAll();
    RefDataMgr::ClearAll();
}

}  // namespace testsupport
