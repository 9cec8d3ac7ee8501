// SettingsMgr: the two switches default to on and are kept in the preferences as 1 or 0.
#include "frame/SettingsMgr.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace {

// Every read goes through the one settings reference taken before the preferences are reopened, so
// the values must survive the reopening itself and not a rebuilt manager.
TEST(SettingsMgrTest, SwitchesDefaultToOnAndAreStoredAcrossARestart) {
    testsupport::TempDir dir;
    platform::ScopedPrefs prefs(dir.Path());
    SettingsMgr& settings = SettingsMgr::Instance();
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVibrate());

    settings.SetOpenMusic(false);
    // The fallback of -1 is neither stored value, so a missing key cannot pass for a 0.
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::MUSIC_KEY, -1), 0);
    EXPECT_TRUE(settings.OpenVibrate()) << "the switches are apart";
    settings.SetOpenVibrate(false);
    // Saved preferences are found by this exact text, so a changed spelling fails here.
    EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 0);

    prefs.Reopen();
    EXPECT_FALSE(settings.OpenMusic());
    EXPECT_FALSE(settings.OpenVibrate());
    settings.SetOpenMusic(true);
    EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 1);
}

}  // namespace
