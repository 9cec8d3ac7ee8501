// Preferences left by a broken or newer run, planted straight in the database file: every key the
// economy reads falls back as the game specifies, and keys it does not know are left alone.
#include "AnalyticsLines.hpp"
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "economy/MesUploadMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

using platform::LogLevel;

namespace {

// Runs SQL on the preferences file while no store holds it open.
void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class BrokenPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(m_dir.Path());
    }
    void TearDown() override {
        MesUploadMgr::Instance().Clear();
        platform::Storage::SetDataFolder(m_oldFolder);
    }

    // Replaces every row with these (key, type, value) rows and starts the economy on them.
    void StartWith(const std::string& rows) {
        m_prefs.reset();  // as a restart: the previous run's store is closed first
        {
            platform::ScopedPrefs create(m_dir.Path());  // the store makes its schema
        }
        const std::filesystem::path file = m_dir.Path() / platform::SqlitePrefsStore::kFileName;
        Exec(file, "DELETE FROM prefs; INSERT INTO prefs (key, type, value) VALUES " + rows + ";");
        m_prefs = std::make_unique<platform::ScopedPrefs>(m_dir.Path());
        CurrencyMgr::Instance().Init();
        ChestMgr::Instance().Init();
        MesUploadMgr::Instance().Init();
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_oldFolder;
    std::unique_ptr<platform::ScopedPrefs> m_prefs;
};

}  // namespace

TEST_F(BrokenPrefsTest, TextWhereANumberBelongsReadsAsTheDefault) {
    StartWith(
        "('Gold', 'string', 'lots'), ('Diamond', 'string', '7 diamonds'), ('GoldAll', 'string', '12.5e3'),"
        "('HASOPENTIME', 'int', 'three'), ('FirstUpload', 'int', 'yes')");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    EXPECT_EQ(CurrencyMgr::Instance().GoldAll(), 12500.0);
    EXPECT_EQ(ChestMgr::Instance().HasOpenTime(), 0);
    EXPECT_EQ(ChestMgr::Instance().ChestOpenMaxProcess(), 5000);
    EXPECT_EQ(analyticstest::Events(m_dir.Path()), (std::vector<std::string>{"UploadEvent:UnlockLevel:1"}));
    EXPECT_EQ(LocalSave::GetInt(MesUploadMgr::FirstUpload, 0), 1);
}

TEST_F(BrokenPrefsTest, ANegativeChestCountIsLoggedAndReadAsNone) {
    for (const char* count : {"-1", "-2", "-2147483648"}) {
        SCOPED_TRACE(count);
        platform::LogCapture capture;
        StartWith(std::string("('HASOPENTIME', 'int', ") + count + "), ('Gold', 'string', '12000')");
        EXPECT_EQ(ChestMgr::Instance().HasOpenTime(), 0);
        EXPECT_EQ(ChestMgr::Instance().ChestOpenMaxProcess(), 5000) << "never a free chest";
        EXPECT_FLOAT_EQ(ChestMgr::Instance().Process(), 2.4f);
        EXPECT_EQ(ChestMgr::Instance().OpenChance(), 2);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, std::string("HASOPENTIME holds ") + count));
        EXPECT_EQ(LocalSave::GetInt(ChestMgr::HASOPENTIME, -1), 0);
    }
}

TEST_F(BrokenPrefsTest, KeysOfANewerRunAreLeftAlone) {
    StartWith("('Gold', 'string', '1500'), ('FutureWallet', 'int', 7), ('Gold_v2', 'string', 'x')");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1500.0);
    CurrencyMgr::Instance().SetGold(2000);
    ASSERT_TRUE(LocalSave::SaveAll());
    m_prefs->Reopen();
    EXPECT_EQ(LocalSave::GetInt("FutureWallet", 0), 7);
    EXPECT_EQ(LocalSave::GetString("Gold_v2"), "x");
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLD), "2000");
}
