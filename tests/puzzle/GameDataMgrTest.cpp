// The stored level number and prop stock: fresh installs, level-ups and bad stored values.
#include "puzzle/GameDataMgr.hpp"

#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The manager is a single shared object that keeps its values from test to test, so each test
// calls Init to reload them from its own empty store.
class GameDataMgrTest : public ::testing::Test {
protected:
    GameDataMgr& data = GameDataMgr::Instance();
    // Must be declared before m_prefs, which takes its path. Members are destroyed in reverse
    // order, so the prefs also go before the directory does.
    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
};

TEST_F(GameDataMgrTest, FreshInstallStartsAtLevelOneWithNoProps) {
    data.Init();
    EXPECT_EQ(data.CurLV(), 1);
    ASSERT_TRUE(data.propCtr.has_value());
    ASSERT_EQ(data.propCtr->dis.size(), 3u);
    for (PropType type : kAllPropTypes) {
        EXPECT_EQ(data.propCtr->Get(type).PropHasNum(), 0) << Name(type);
    }
    EXPECT_FALSE(LocalSave::HasKey("CurLV")) << "reading writes nothing";
}

TEST_F(GameDataMgrTest, LevelUpIsStoredAtOnce) {
    // Written before Init, because the level is read from the store only there.
    LocalSave::SetInt("CurLV", 7);
    data.Init();
    ASSERT_EQ(data.CurLV(), 7);
    data.LVUp();
    EXPECT_EQ(data.CurLV(), 8);
    // Reopening shows that the value reached the store and was not merely held in memory; the Init
    // after it checks that the manager reads it back.
    m_prefs.Reopen();
    EXPECT_EQ(LocalSave::GetInt("CurLV", 0), 8);
    data.Init();
    EXPECT_EQ(data.CurLV(), 8);
}

TEST_F(GameDataMgrTest, PropStockLivesUnderOneKeyPerProp) {
    // The keys are written out in full because players' stock is stored under them: a changed
    // spelling would read as a stock of 0.
    struct Case {
        PropType type;
        const char* key;
    };
    data.Init();
    for (const Case& c :
         {Case{PropType::Prompt, "OnlyOne_PROPNUM_Prompt"}, Case{PropType::Freeze, "OnlyOne_PROPNUM_Freeze"},
          Case{PropType::Reorder, "OnlyOne_PROPNUM_Reorder"}}) {
        PropNum<PropType>& prop = data.propCtr->Get(c.type);
        EXPECT_EQ(prop.SaveID, c.key);
        prop.Add(5);
        prop.Use(2);
        // The default of -99 cannot be mistaken for a result, so a missing key fails the check
        // instead of passing for 5 - 2 = 3.
        EXPECT_EQ(LocalSave::GetInt(c.key, -99), 3) << c.key;
    }
    m_prefs.Reopen();
    data.Init();
    for (PropType type : kAllPropTypes) {
        EXPECT_EQ(data.propCtr->Get(type).PropHasNum(), 3) << Name(type);
    }
}

TEST_F(GameDataMgrTest, UsingMoreThanOwnedGoesNegativeAndIsKept) {
    data.Init();
    // From a stock of 0 this gives -2. There is no lower limit either when using a prop or when
    // loading it again.
    data.propCtr->Get(PropType::Freeze).Use(2);
    EXPECT_EQ(data.propCtr->Get(PropType::Freeze).PropHasNum(), -2);
    data.Init();
    EXPECT_EQ(data.propCtr->Get(PropType::Freeze).PropHasNum(), -2);
}

TEST_F(GameDataMgrTest, StoredTextReadsAsTheDefaults) {
    LocalSave::SetString("CurLV", "twelve");
    // Even text that looks like a number is not converted: a string "3" under an integer key reads
    // as the default 0.
    LocalSave::SetString("OnlyOne_PROPNUM_Prompt", "3");
    data.Init();
    EXPECT_EQ(data.CurLV(), 1);
    EXPECT_EQ(data.propCtr->Get(PropType::Prompt).PropHasNum(), 0);
}

TEST_F(GameDataMgrTest, LevelBelowOneStartsAtLevelOneAndKeepsTheStoredValue) {
    for (int stored : {0, -5}) {
        LocalSave::SetInt("CurLV", stored);
        // Created anew in each round, so the error logged for 0 cannot satisfy the check for -5.
        platform::LogCapture log;
        data.Init();
        EXPECT_EQ(data.CurLV(), 1) << stored;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "存档关卡数不正确")) << stored;
        // The fallback to level 1 lives in memory only, so the bad value can still be read from
        // the store afterwards.
        EXPECT_EQ(LocalSave::GetInt("CurLV", 99), stored) << "the player's data is not rewritten on read";
    }
}

}  // namespace
