/*
 * Exercises a preferences store that keeps its values in one SQLite file, from opening and setting
 * to saving, dropping and reopening. The tests built on the shared fixture get a temporary folder
 * of their own, and they judge the result by reopening the store, by reading raw file bytes or
 * through a second SQLite connection. The corrupt-file tests pin the process clock first, because
 * the time becomes part of the name a bad file is moved to. Scope matters throughout: dropping a
 * store flushes it, so inner blocks end where a test needs the file settled.
 */
#include "platform/prefs/SqlitePrefsStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::SqlitePrefsStore;
using testsupport::TempDir;

using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace {

// A second connection to the file, as another program would have.
class RawDb {
public:
    // sqlite3_open creates a missing file, which lets a test lay down a database before the store
    // first sees it. The check is an EXPECT because gtest's ASSERT macros return from the function
    // and cannot be used in a constructor.
    explicit RawDb(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(m_db); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        // On failure SQLite allocates the message and hands it over through error; on success the
        // pointer stays null, hence the fallback text.
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // Accepts null, so the success path needs no branch.
        sqlite3_free(error);
    }
    // The default condition "1" is true for each row, so Count() gives the size of the whole
    // table.
    int Count(const std::string& where = "1") {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, ("SELECT count(*) FROM prefs WHERE " + where).c_str(), -1, &stmt, nullptr);
        // A query that fails to prepare or step gives -1, so a broken condition cannot pass for an
        // expected count of 0.
        int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return count;
    }

private:
    sqlite3* m_db = nullptr;
};

// The value column has no declared type, so SQLite keeps whatever kind of value is inserted. An
// 'int' row can therefore hold the text 'abc', which the tests on mismatched rows depend on.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)";

// gtest builds a new fixture object for each test, so no file carries over from one test to the
// next.
class PrefsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return m_dir.Path() / SqlitePrefsStore::kFileName; }
    // Each call builds another store over the same folder. Calling it once the earlier store is
    // gone stands for a restart of the program.
    std::unique_ptr<SqlitePrefsStore> Open() const { return SqlitePrefsStore::Open(m_dir.Path()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, and callers compare against a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

}  // namespace

TEST_F(PrefsStoreTest, FreshStoreGivesTheCallersDefaults) {
    // Capturing starts before the store opens, so messages from opening a folder without a file
    // would be seen too.
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurLV", 1), 1);
    EXPECT_EQ(store->GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(store->GetString("Gold", "0"), "0");
    EXPECT_FALSE(store->HasKey("CurLV"));
    // Nothing was set, and saving nothing counts as success.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->FilePath(), File());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsStoreTest, EveryKindOfValueSurvivesSaveAndReopen) {
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    // SQLite turns a bound NaN into NULL, which a NOT NULL value column like the one in kSchema
    // refuses. The value therefore needs its own handling on the way to disk.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        auto store = Open();
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("zero", 0);
        store->SetFloat("tenth", 0.1f);
        // Below the smallest normal float, about 1.18e-38, so this checks that subnormal values
        // and their sign are not flushed to zero.
        store->SetFloat("tiny", -3.5e-40f);
        store->SetFloat("big", FLT_MAX);
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetFloat("nan", nan);  // kept, and must not make the whole save fail
        store->SetString("empty", "");
        store->SetString("金币 🍎", "1234567890123");
        store->SetString("nul", withNul);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    // GetInt with a default of 0 could not tell a stored zero from a missing key.
    EXPECT_TRUE(store->HasKey("zero"));
    EXPECT_EQ(store->GetFloat("tenth", 0.0f), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny", 0.0f), -3.5e-40f);
    EXPECT_EQ(store->GetFloat("big", 0.0f), FLT_MAX);
    EXPECT_EQ(store->GetFloat("inf", 0.0f), std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    // The default differs from the stored empty string, so a lost key would show.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("金币 🍎", ""), "1234567890123");
    EXPECT_EQ(store->GetString("nul", ""), withNul);
}

TEST_F(PrefsStoreTest, AValueReadAsAnotherTypeGivesTheDefaultAndAWriteChangesTheType) {
    auto store = Open();
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k", 9.0f), 9.0f);
    store->SetString("k", "text");
    // The write replaced the number: the old 3 must not remain readable as an int beside the new
    // text.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    ASSERT_TRUE(store->Save());
    // The new store is opened before the assignment drops the old one. A flush on destruction
    // would come too late here, so the Save above is needed.
    store = Open();
    EXPECT_EQ(store->GetString("k", ""), "text");
}

TEST_F(PrefsStoreTest, DroppingTheStoreFlushesPendingChanges) {
    // The temporary store is destroyed at the end of this statement, before the next line opens
    // the file again.
    Open()->SetInt("CurLV", 7);
    EXPECT_EQ(Open()->GetInt("CurLV", 1), 7);
}

TEST_F(PrefsStoreTest, SaveWritesOnlyTheKeysThatChanged) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("gone", "x");
    ASSERT_TRUE(store->Save());

    // Another program edits "b" behind the store's back; a save that rewrote every key would undo it.
    RawDb raw(File());
    raw.Exec("UPDATE prefs SET value = 99 WHERE key = 'b'");
    store->SetInt("a", 5);
    store->SetInt("b", 2);  // same value: no change
    store->DeleteKey("gone");
    // "a" and "gone" are the two. "b" does not count because the new 2 is compared with the 2 the
    // store holds, not with the 99 now on disk.
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_EQ(raw.Count("key = 'a' AND value = 5"), 1);
    EXPECT_EQ(raw.Count("key = 'b' AND value = 99"), 1);
    EXPECT_EQ(raw.Count("key = 'gone'"), 0);
}

TEST_F(PrefsStoreTest, KeysMarkedInAnyOrderAreEachWrittenOncePerSave) {
    auto store = Open();
    const std::string longKey(80, 'k');  // longer than the room kept for a key
    // Seven writes to five distinct keys. Each value is its index, so the later write wins: "a"
    // ends as 5 and "m" as 6, while longKey gets 3.
    const std::vector<std::string> keys = {"m", "a", "z", longKey, "b", "a", "m"};
    for (size_t i = 0; i < keys.size(); ++i) {
        store->SetInt(keys[i], static_cast<int>(i));
    }
    EXPECT_EQ(store->PendingChanges(), 5u);
    ASSERT_TRUE(store->Save());

    // A second round with fewer keys: only they are written, the last value of each.
    RawDb raw(File());
    raw.Exec("UPDATE prefs SET value = 99 WHERE key = 'z'");
    store->SetInt("b", 40);
    store->DeleteKey("m");
    store->SetInt("b", 41);
    // Setting "b" twice marks it once; the deletion of "m" is the other change.
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_TRUE(store->Save());
    // Five rows from the first round less the deleted "m".
    EXPECT_EQ(raw.Count(), 4);
    EXPECT_EQ(raw.Count("key = 'a' AND value = 5"), 1);
    EXPECT_EQ(raw.Count("key = 'b' AND value = 41"), 1);
    EXPECT_EQ(raw.Count("key = 'm'"), 0);
    // "z" was not marked in this round, so the outside edit survives.
    EXPECT_EQ(raw.Count("key = 'z' AND value = 99"), 1);
    EXPECT_EQ(raw.Count("key = '" + longKey + "' AND value = 3"), 1);
}

TEST_F(PrefsStoreTest, DeleteAllRemovesEveryRowOnDiskIncludingSkippedOnes) {
    {
        RawDb raw(File());
        raw.Exec(kSchema);
        raw.Exec("INSERT INTO prefs VALUES ('bad', 'int', 'abc'), ('CurLV', 'int', 4)");
    }
    auto store = Open();
    // 'abc' cannot be read as an int, so the row is skipped at load and the store has no record of
    // it beyond the disk.
    EXPECT_FALSE(store->HasKey("bad"));
    // Deleting just the keys held in memory would leave 'bad' behind and the final count would be
    // 2.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("CurLV"));
    // Set after DeleteAll but saved together with it, so the wipe has to reach the disk ahead of
    // this row.
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    RawDb raw(File());
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_EQ(raw.Count("key = 'fresh'"), 1);
}

// Rows written by something else whose value does not fit the type column.
TEST_F(PrefsStoreTest, MismatchedRowsAreReadLenientlyAndLogged) {
    // The valueSql text goes into the INSERT unquoted, so its own spelling decides what SQLite
    // stores: '42' is text, 7.9 a real, X'6869' a blob.
    struct Case {
        const char* key;
        const char* type;
        const char* valueSql;
        const char* expected;  // what the getter of the row's type reads, nullptr when skipped
    };
    // Numbers in text are parsed, fractions are cut toward zero (7.9 gives 7, -2.5 gives -2), and
    // values out of range stop at the limit: 1000000000000 becomes INT_MAX and 1e300 becomes
    // FLT_MAX. Text that is no number drops the row.
    const Case cases[] = {
        {"int_text", "int", "'42'", "42"},
        {"int_real", "int", "7.9", "7"},
        {"int_huge", "int", "1000000000000", "2147483647"},
        {"int_real_text", "int", "'-2.5'", "-2"},
        {"int_word", "int", "'abc'", nullptr},
        {"float_int", "float", "3", "3"},
        {"float_text", "float", "'2.5'", "2.5"},
        {"float_huge", "float", "1e300", "3.4028235e+38"},
        {"float_word", "float", "'x'", nullptr},
        {"string_int", "string", "12", "12"},
        {"string_blob", "string", "X'6869'", "hi"},
    };
    {
        RawDb raw(File());
        raw.Exec(kSchema);
        // The control row: its value fits its type, so the log must not mention it.
        raw.Exec("INSERT INTO prefs VALUES ('clean', 'int', 5)");
        for (const Case& c : cases) {
            raw.Exec(fmt::format("INSERT INTO prefs VALUES ('{0}', '{1}', {2})", c.key, c.type, c.valueSql));
        }
    }
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("clean", 0), 5);
    EXPECT_FALSE(log.Contains("clean"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Checked before a getter names this key, so the warning cannot depend on the key being
        // asked for.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
        if (c.expected == nullptr) {
            EXPECT_FALSE(store->HasKey(c.key));
            continue;
        }
        // The defaults -1 and "?" match none of the expected texts, so a getter that fell back to
        // its default would be noticed.
        std::string read = std::strcmp(c.type, "int") == 0 ? std::to_string(store->GetInt(c.key, -1))
                           : std::strcmp(c.type, "float") == 0
                               ? fmt::format("{}", store->GetFloat(c.key, -1.0f))
                               : store->GetString(c.key, "?");
        EXPECT_EQ(read, c.expected);
    }
    // With the store still open its write-ahead log and shared-memory files sit beside the
    // database. No moved copy is listed: mismatched rows do not make a file corrupt.
    EXPECT_EQ(Names(), std::vector<std::string>({"prefs.sqlite3", "prefs.sqlite3-shm", "prefs.sqlite3-wal"}));
}

// The name becomes the last part of the test's name, so it must be letters and digits without
// spaces. The make functions capture nothing, which is what lets lambdas convert to a plain
// function pointer.
struct CorruptCase {
    const char* name;
    // Leaves an unusable preferences file in the folder.
    void (*make)(const fs::path& file);
};

// PrefsStoreTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PrefsCorruptTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    // A fixed time gives the moved file a name the test can spell out: 07:08:09 appears as
    // T070809Z.
    void SetUp() override {
        platform::Time::SetClock(std::make_unique<platform::ManualClock>(
            std::chrono::system_clock::from_time_t(1714979289)));  // 2024-05-06 07:08:09 UTC
    }
    // The clock is shared by the whole process. TearDown runs even when an ASSERT ends the test
    // early, so the pinned clock does not leak into later tests.
    void TearDown() override { platform::Time::SetClock(nullptr); }
};

TEST_P(PrefsCorruptTest, UnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    GetParam().make(File());
    // Read before opening, because Open moves the file away.
    const std::string oldBytes = ReadRaw(File());
    const fs::path aside = m_dir.Path() / "prefs.sqlite3.corrupt-20240506T070809Z";
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
        EXPECT_TRUE(ReadRaw(aside) == oldBytes);
        EXPECT_FALSE(store->HasKey("CurLV"));
        EXPECT_EQ(store->FilePath(), File());
        store->SetInt("CurLV", 3);
        EXPECT_TRUE(store->Save());
    }
    // A second open finds the healthy replacement: it reports nothing and leaves the moved copy as
    // it was.
    LogCapture log;
    EXPECT_EQ(Open()->GetInt("CurLV", 1), 3);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(ReadRaw(aside) == oldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCorruptTest,
    ::testing::Values(CorruptCase{"Garbage",
                                  [](const fs::path& file) {
                                      std::string bytes;
                                      // A fixed formula fails the same way on each run. It starts
                                      // 7, 138, 13, so the file does not begin with SQLite's
                                      // "SQLite format 3" header.
                                      for (int i = 0; i < 4096; ++i) {
                                          bytes.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
                                      }
                                      WriteRaw(file, bytes);
                                  }},
                      CorruptCase{"ShortText",
                                  [](const fs::path& file) { WriteRaw(file, "hello, this is no database"); }},
                      CorruptCase{"WrongSchema",
                                  [](const fs::path& file) {
                                      // A valid database with a table of the right name but other
                                      // columns. SQLite opens it without complaint; only a look at
                                      // the table gives it away.
                                      RawDb raw(file);
                                      raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB)");
                                      raw.Exec("INSERT INTO prefs VALUES ('CurLV', 4)");
                                  }},
                      CorruptCase{"DamagedPage",
                                  [](const fs::path& file) {
                                      {
                                          RawDb raw(file);
                                          raw.Exec(kSchema);
                                          // One transaction for the 300 inserts, instead of a
                                          // commit to disk for each.
                                          raw.Exec("BEGIN");
                                          for (int i = 0; i < 300; ++i) {
                                              raw.Exec(fmt::format(
                                                  "INSERT INTO prefs VALUES ('key{0}', 'string', '{1}')", i,
                                                  std::string(40, 'v')));
                                          }
                                          raw.Exec("COMMIT");
                                      }
                                      // The connection closed with the inner block, so these bytes
                                      // are the complete file.
                                      std::string bytes = ReadRaw(file);
                                      ASSERT_GT(bytes.size(), 4 * 4096u);
                                      // Offsets 8200 to 8391 lie in the third page when pages are
                                      // 4096 bytes. The first page, with the file header and the
                                      // schema, stays intact, so the damage shows only once the
                                      // content is read or checked.
                                      for (size_t i = 2 * 4096 + 8; i < 2 * 4096 + 200; ++i) {
                                          bytes[i] = static_cast<char>(0xA5);
                                      }
                                      WriteRaw(file, bytes);
                                  }}),
    [](const ::testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

TEST_F(PrefsStoreTest, AJournalLeftBesideACorruptFileGoesAsideWithIt) {
    platform::Time::SetClock(
        std::make_unique<platform::ManualClock>(std::chrono::system_clock::from_time_t(1714979289)));
    WriteRaw(File(), std::string(8192, 'g'));
    // Appending with += extends the file name itself; the / operator would name an entry inside
    // it. SQLite finds the journal by this exact suffix.
    fs::path wal = File();
    wal += "-wal";
    WriteRaw(wal, std::string(5000, 'w'));
    auto store = Open();
    platform::Time::SetClock(nullptr);
    // The suffix follows the new name too, so the moved pair still belong together. Left behind,
    // the old journal would lie beside the fresh database under the name SQLite looks for.
    EXPECT_TRUE(ReadRaw(m_dir.Path() / "prefs.sqlite3.corrupt-20240506T070809Z-wal") ==
                std::string(5000, 'w'));
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("k", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(PrefsStoreTest, TwoCorruptFilesInTheSameSecondKeepSeparateCopies) {
    platform::Time::SetClock(
        std::make_unique<platform::ManualClock>(std::chrono::system_clock::from_time_t(1714979289)));
    WriteRaw(File(), std::string(4096, '1'));
    // Opens and drops at once: the bad file is moved away and a fresh one takes its place, which
    // the next write overwrites with garbage again.
    Open().reset();
    WriteRaw(File(), std::string(4096, '2'));
    Open().reset();
    platform::Time::SetClock(nullptr);
    EXPECT_TRUE(ReadRaw(m_dir.Path() / "prefs.sqlite3.corrupt-20240506T070809Z") == std::string(4096, '1'));
    // The clock has not moved, so both copies want the same name. The second takes "-2" and the
    // first keeps its content.
    EXPECT_TRUE(ReadRaw(m_dir.Path() / "prefs.sqlite3.corrupt-20240506T070809Z-2") == std::string(4096, '2'));
}

TEST(PrefsCurrent, ScopedStoresNestAndRestoreThePreviousOne) {
    TempDir outerDir;
    TempDir innerDir;
    {
        platform::ScopedPrefs outer(outerDir.Path());
        platform::Prefs::Current().SetInt("k", 1);
        {
            platform::ScopedPrefs inner(innerDir.Path());
            // The inner store has its own folder, so the outer value is hidden, not copied.
            EXPECT_FALSE(platform::Prefs::Current().HasKey("k"));
            platform::Prefs::Current().SetInt("k", 2);
        }
        EXPECT_EQ(platform::Prefs::Current().GetInt("k", 0), 1);
        outer.Reopen();  // as after a restart: only what reached the file is there
        // No Save was called, so the 1 got to the file when Reopen let go of the old store.
        EXPECT_EQ(outer.Store().GetInt("k", 0), 1);
    }
    // The inner 2 was written out as its scope ended, again without a Save.
    EXPECT_EQ(SqlitePrefsStore::Open(innerDir.Path())->GetInt("k", 0), 2);
}

TEST(PrefsCurrent, AMemoryOnlyStoreKeepsValuesButCannotSave) {
    auto store = SqlitePrefsStore::OpenInMemory();
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k", 0), 4);
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    // Both saves fail, but the reason is logged once, so a program that saves often does not fill
    // the log.
    EXPECT_EQ(log.Count("memory only"), 1u);
}

// A healthy database whose companion cannot be opened (here a folder sits at its name, which even root
// cannot open as a file) is the environment's fault: it stays where it is, untouched, and the store
// says which file stands in the way instead of starting the player afresh.
TEST_F(PrefsStoreTest, AHealthyFileWhoseCompanionCannotBeOpenedIsNeverMovedAside) {
    {
        auto store = Open();
        store->SetInt("CurLV", 42);
        ASSERT_TRUE(store->Save());
    }
    // Taken after the store has closed, when SQLite has folded its write-ahead log into the main
    // file.
    const std::string bytes = ReadRaw(File());
    // The second run shows that a blocked open leaves nothing behind that changes the next one.
    for (int run = 0; run < 2; ++run) {
        fs::path blocked = File();
        blocked += "-wal";
        fs::create_directory(blocked);
        {
            auto store = Open();
            EXPECT_EQ(
                store->Fault(),
                blocked.string() + " is not a file; move it away, or choose another folder with --data-dir");
            // No change is pending, yet the save still reports failure, unlike that of an
            // untouched healthy store.
            EXPECT_FALSE(store->Save());
        }
        EXPECT_TRUE(ReadRaw(File()) == bytes);
        // fs::remove deletes only an empty directory, so this also relies on nothing having been
        // put inside it.
        fs::remove(blocked);
        std::vector<std::string> names = Names();
        EXPECT_EQ(std::count_if(
                      names.begin(), names.end(),
                      [](const std::string& name) { return name.find(".corrupt-") != std::string::npos; }),
                  0);
        // With the obstacle gone the old value is back. The temporary store closes at the end of
        // the statement and takes its own -wal file with it, freeing the name for the next run.
        EXPECT_EQ(Open()->GetInt("CurLV", 1), 42);
    }
}

// A read-only store reads the file and keeps every change in memory: nothing on the disk changes, and
// a folder without the file plays from the defaults.
TEST_F(PrefsStoreTest, AReadOnlyStoreReadsTheFileAndNeverWritesIt) {
    {
        auto store = Open();
        store->SetInt("CurLV", 9);
        ASSERT_TRUE(store->Save());
    }
    const std::string bytes = ReadRaw(File());
    SqlitePrefsStore::Options options;
    options.readOnly = true;
    {
        auto store = SqlitePrefsStore::Open(m_dir.Path(), options);
        EXPECT_EQ(store->Fault(), "");
        EXPECT_EQ(store->GetInt("CurLV", 1), 9);
        store->SetInt("CurLV", 10);
        // Save reports success and clears the pending marks though the file is untouched, so
        // callers need no special case for this mode.
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    EXPECT_TRUE(ReadRaw(File()) == bytes);
    // Reading must not leave -wal or -shm files in the folder either.
    EXPECT_EQ(Names(), std::vector<std::string>{SqlitePrefsStore::kFileName});

    TempDir empty;
    auto fresh = SqlitePrefsStore::Open(empty.Path() / "missing", options);
    EXPECT_EQ(fresh->Fault(), "");
    EXPECT_EQ(fresh->GetInt("CurLV", 1), 1);
    // Even the missing folder must not be created, and this is checked while the store is still
    // open.
    EXPECT_FALSE(fs::exists(empty.Path() / "missing"));
}
