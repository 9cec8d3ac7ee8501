// SQLite preferences: open with integrity and schema checks, lenient row reading, batched saves.
#include "platform/prefs/SqlitePrefsStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefsFileAside.hpp"
#include "platform/prefs/PrefsRowReader.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/FolderAccess.hpp"
#include "platform/storage/Storage.hpp"

#include <fmt/format.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <system_error>

#include <sys/statvfs.h>

namespace platform {
namespace {

// The dirty-key list is made ready for this many keys beyond those loaded, each this long.
constexpr size_t kSpareDirtyKeys = 32;
constexpr size_t kDirtyKeyLength = 48;

// The column names, their order and the key must agree with the string CheckSchema compares
// against. The value column has no declared type, so SQLite keeps an integer, a real or a text in
// the form it was bound.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)";

// A failure of ours that means the file's contents cannot be used (moved aside like SQLITE_CORRUPT).
constexpr int kBadContents = SQLITE_CORRUPT;

// The only failures that say the file itself is unusable, so that it may be moved aside. Everything
// else (a file that cannot be opened, read or written, a lock, a full disk) is the environment's, and
// the file is left exactly as it is.
bool IsBadContents(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

std::filesystem::path Beside(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path companion = path;
    companion += suffix;
    return companion;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// One line for the player: which file stands in the way and what to do. The system is asked first
// which of the folder and the database's files this user cannot use, since SQLite's own words
// ("unable to open database file") name none of them.
std::string DescribeFault(const std::filesystem::path& path, int code, const std::string& reason,
                          FolderAccess::Need need) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (std::optional<std::string> problem = FolderAccess::Problem(folder, need, true)) {
        return *problem;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path file = Beside(path, suffix);
        if (std::optional<std::string> problem = FolderAccess::Problem(file, need, false)) {
            return *problem;
        }
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(file, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return fmt::format("{0} is not a file; move it away, or choose another folder with --data-dir",
                               file.string());
        }
    }
    // SQLite says "disk I/O error" when it cannot even grow the "-shm" on a full disk.
    struct statvfs disk {};
    if ((code & 0xff) == SQLITE_FULL ||
        ((code & 0xff) == SQLITE_IOERR && need == FolderAccess::Need::ReadWrite &&
         ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0)) {
        return FolderAccess::Describe(path, ENOSPC, need);
    }
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return FolderAccess::Describe(path, EACCES, need);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return fmt::format(
                "{0} is locked by another program ({1}); close it, or choose another folder "
                "with --data-dir",
                path.string(), reason);
        default:
            return fmt::format(
                "{0} cannot be {1} ({2}); check the disk, or choose another folder with "
                "--data-dir",
                path.string(), need == FolderAccess::Need::Read ? "read" : "read and written", reason);
    }
}

// The URI that opens path read-only as a file nobody changes: without a write-ahead log beside it the
// file holds every commit, and SQLite then needs no "-shm" (which a read-only folder cannot hold).
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{0:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Runs one statement to completion; on failure fills reason and returns the code.
int Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // The message belongs to SQLite and is copied into reason before it is freed below;
        // sqlite3_free accepts the null left by a success.
        reason = message != nullptr ? message : sqlite3_errstr(code);
        code = sqlite3_extended_errcode(db);
    }
    sqlite3_free(message);
    return code;
}

// The first column of the first row of a query.
int QueryText(sqlite3* db, const char* sql, std::string& out, std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            // Copied into out while the statement is alive, as the view ends with it.
            out = PrefsRowReader::Text(stmt, 0);
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            // A query without rows counts as a success with an empty text.
            out.clear();
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        code = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(stmt);
    return code;
}

// Whether the prefs table is there with our columns. Only reads; sets missing when there is no table.
int CheckSchema(sqlite3* db, bool& missing, std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    // For a table that does not exist this query returns no rows and no error, which is how a new
    // file is told from one with a foreign schema.
    int code = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                                  &stmt, nullptr);
    std::string columns;
    // The body sets code back to SQLITE_OK so that the loop steps again. It ends with SQLITE_DONE
    // after the last row; any other code, a failed prepare included, is an error.
    while (code == SQLITE_OK && (code = sqlite3_step(stmt)) == SQLITE_ROW) {
        columns += fmt::format("{0}{1}:{2}", columns.empty() ? "" : ",", PrefsRowReader::Text(stmt, 0),
                               sqlite3_column_int(stmt, 1));
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        code = sqlite3_extended_errcode(db);
        sqlite3_finalize(stmt);
        return code;
    }
    sqlite3_finalize(stmt);
    missing = columns.empty();
    // Our own table yields exactly this string, the number being the column's place in the primary
    // key. An extra column, another order or a key that is not the primary key fails; declared
    // column types are not compared.
    if (!missing && columns != "key:1,type:0,value:0") {
        reason = fmt::format("the prefs table has the columns ({0}) in place of (key, type, value)", columns);
        return kBadContents;
    }
    return SQLITE_OK;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenInMemory() {
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore());
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& folder,
                                                         Options options) {
    auto store = OpenInMemory();
    store->m_options = options;
    store->m_readOnly = options.readOnly;
    std::filesystem::path path = folder / kFileName;
    if (options.readOnly) {
        if (Exists(path)) {
            store->AttachReadOnly(path);
        }
        return store;
    }
    if (!Storage::EnsureFolder(folder)) {
        Log::Error("Preferences are kept in memory only this run: no data folder at {0}", folder.string());
        store->m_fault = fmt::format("the data folder {0} cannot be created; choose another with --data-dir",
                                     folder.string());
        return store;
    }
    std::string reason;
    int code = SQLITE_OK;
    if (store->Attach(path, reason, code)) {
        return store;
    }
    if (!IsBadContents(code) || !Exists(path)) {
        // The start tells the player (Fault); the log keeps SQLite's own words.
        Log::Info(
            "Cannot open the preferences file {0} ({1}); preferences are kept in memory only this run "
            "and the file is left as it is",
            path.string(), reason);
        store->m_fault = DescribeFault(path, code, reason, FolderAccess::Need::ReadWrite);
        return store;
    }
    std::optional<std::filesystem::path> aside = PrefsFileAside::MoveAside(path);
    if (!aside) {
        Log::Error("Preferences are kept in memory only this run");
        store->m_fault = fmt::format(
            "the preferences file {0} is damaged ({1}) and cannot be moved aside; fix the owner of its "
            "folder, or choose another folder with --data-dir",
            path.string(), reason);
        return store;
    }
    Log::Error(
        "The preferences file {0} is unreadable ({1}); moved it to {2} and starting with fresh preferences",
        path.string(), reason, aside->string());
    store->m_values.clear();
    if (!store->Attach(path, reason, code)) {
        Log::Error(
            "Cannot create the preferences file {0} ({1}); preferences are kept in memory only this run",
            path.string(), reason);
        store->m_fault = DescribeFault(path, code, reason, FolderAccess::Need::ReadWrite);
    }
    return store;
}

void SqlitePrefsStore::AttachReadOnly(const std::filesystem::path& path) {
    // With a log beside the file, SQLite reads it through the "-shm" (kept in memory when that cannot
    // be written); without one the file is complete and is opened as unchanging.
    const std::string name = Exists(Beside(path, "-wal")) ? path.string() : ImmutableUri(path);
    std::string reason;
    int code = PrefsFileAside::HasDatabaseMagic(path, reason) ? SQLITE_OK : SQLITE_NOTADB;
    if (code == SQLITE_OK) {
        code = sqlite3_open_v2(name.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code != SQLITE_OK) {
            reason = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        }
    }
    bool missing = false;
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        code = Check(reason, missing);
    }
    if (code == SQLITE_OK && !missing && LoadRows(reason, code)) {
        m_path = path;
        Log::Info("Preferences read from {0}; this run saves nothing (--read-only)", path.string());
        return;
    }
    if (code == SQLITE_OK && missing) {
        m_path = path;
        return;
    }
    Close();
    m_values.clear();
    if (IsBadContents(code)) {
        Log::Warning(
            "The preferences file {0} is unreadable ({1}); it is left as it is and this run plays from fresh "
            "preferences",
            path.string(), reason);
        return;
    }
    Log::Info("Cannot read the preferences file {0} ({1}); the file is left as it is", path.string(), reason);
    m_fault = DescribeFault(path, code, reason, FolderAccess::Need::Read);
}

int SqlitePrefsStore::Check(std::string& reason, bool& missing) {
    // Reads every page, which also replays a journal left by a killed process. Nothing is
    // written before the file has passed this and the schema check, so a file that fails them
    // is moved aside as it was.
    std::string check;
    int code = QueryText(m_db, "PRAGMA quick_check(1)", check, reason);
    if (code == SQLITE_OK && check != "ok") {
        reason = "quick check: " + check.substr(0, 300);
        code = kBadContents;
    }
    if (code == SQLITE_OK) {
        code = CheckSchema(m_db, missing, reason);
    }
    return code;
}

bool SqlitePrefsStore::Attach(const std::filesystem::path& path, std::string& reason, int& code) {
    if (!PrefsFileAside::HasDatabaseMagic(path, reason)) {
        code = SQLITE_NOTADB;
        return false;
    }
    code = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool missing = false;
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 1000);
        // SQLite opens a file it may not write for reading only, without a word: every save would fail.
        if (sqlite3_db_readonly(m_db, "main") == 1) {
            code = SQLITE_READONLY;
            reason = "the file can only be read";
        } else {
            code = Check(reason, missing);
        }
    } else {
        reason = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    }
    const bool wal = m_options.journal == Journal::Wal;
    const char* wantedMode = wal ? "wal" : "delete";
    std::string mode;
    if (code == SQLITE_OK) {
        code = QueryText(m_db, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", mode, reason);
    }
    if (code == SQLITE_OK) {
        // In WAL mode NORMAL leaves a commit in the operating system's hands; a rollback journal is
        // synced at every commit even then.
        code = Exec(m_db, "PRAGMA synchronous=NORMAL", reason);
    }
    if (code == SQLITE_OK && missing) {
        code = Exec(m_db, kCreateTable, reason);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)",
                                  -1, &m_upsert, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr);
    }
    if (code == SQLITE_OK && LoadRows(reason, code)) {
        if (mode != wantedMode) {
            Log::Warning("Preferences file {0} runs in journal mode '{1}' in place of '{2}'", path.string(),
                         mode, wantedMode);
        }
        m_path = path;
        m_walPath = path;
        m_walPath += "-wal";
        return true;
    }
    if (reason.empty()) {
        reason = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    }
    Close();
    return false;
}

bool SqlitePrefsStore::LoadRows(std::string& reason, int& code) {
    sqlite3_stmt* stmt = nullptr;
    code = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(stmt)) == SQLITE_ROW) {
        code = SQLITE_OK;
        std::string key(PrefsRowReader::Text(stmt, 0));
        std::string type(PrefsRowReader::Text(stmt, 1));
        // A table created elsewhere without NOT NULL can hold such a row, since SQLite allows NULL
        // in a text primary key.
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
            Log::Warning("Preferences row without a key skipped");
            continue;
        }
        // A converted value is not marked dirty. The row keeps its old form in the file, and the
        // warning comes back at each start, until the key is set to a different value or deleted.
        PrefsRowReader::Result row = PrefsRowReader::Read(type, stmt);
        if (!row.problem.empty()) {
            Log::Warning("Preference '{0}' of type '{1}' {2}", key, type, row.problem);
        }
        if (row.value) {
            m_values.insert_or_assign(std::move(key), std::move(*row.value));
        }
    }
    sqlite3_finalize(stmt);
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(m_db);
        code = sqlite3_extended_errcode(m_db);
        // Drops the rows read so far, so a store that falls back to memory does not show half of
        // the file.
        m_values.clear();
        return false;
    }
    code = SQLITE_OK;
    // Room to mark every key (and a few new ones) dirty without allocating during play.
    size_t longest = 0;
    for (const auto& [key, value] : m_values) {
        longest = std::max(longest, key.size());
    }
    // With 10 loaded keys, the longest of 20 characters, this prepares 42 strings of 48
    // characters.
    m_dirty.Reserve(m_values.size() + kSpareDirtyKeys, std::max(longest, kDirtyKeyLength));
    return true;
}

void SqlitePrefsStore::Close() {
    // Statements go before their connection. Finalizing null does nothing and the pointers are
    // reset, so this also works after a partly failed Attach and when called twice.
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (m_db != nullptr && !m_finished && (!m_dirty.empty() || m_clearAll)) {
        Save();
    }
    Close();
}

template <typename T>
T SqlitePrefsStore::Get(std::string_view key, T defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    // The held type must match exactly, with no conversion between numbers: after SetInt of 3,
    // GetFloat with a default of 1.5 returns 1.5.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // Converted first so that T becomes std::string; a string_view is not one of the types a Value
    // can hold.
    return Get(key, std::string(defaultValue));
}

void SqlitePrefsStore::Set(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        // A key not in memory is always marked, even if the file holds the same value. This is
        // what gets values set again after DeleteAll written.
        m_values.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        // An equal value costs no write. The comparison includes the type, so int 1 replaced by
        // float 1 is a change; NaN never equals itself and is marked every time.
        return;
    } else {
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void SqlitePrefsStore::MarkDirty(std::string_view key) {
    m_dirty.Insert(key);
}

void SqlitePrefsStore::DirtyKeys::Reserve(size_t keys, size_t length) {
    // Only ever grows, and leaves m_count alone: the added strings are spare slots behind the keys
    // in use.
    if (m_keys.size() < keys) {
        m_keys.resize(keys);
    }
    for (std::string& key : m_keys) {
        key.reserve(length);
    }
}

void SqlitePrefsStore::DirtyKeys::Insert(std::string_view key) {
    const auto first = m_keys.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(m_count);
    const auto at =
        std::lower_bound(first, last, key, [](const std::string& a, std::string_view b) { return a < b; });
    // Each key is listed once, however often it changes; WriteChanges looks up its latest value
    // when saving.
    if (at != last && *at == key) {
        return;
    }
    // Kept as an index because emplace_back may move the vector's storage and invalidate the
    // iterators above.
    const auto index = at - first;
    if (m_count == m_keys.size()) {
        m_keys.emplace_back();
    }
    // Written into the first unused string (its storage reused), then rotated into its sorted place.
    m_keys[m_count].assign(key);
    // With "a" and "c" in use and "b" written to slot 2, rotating from index 1 gives "a", "b",
    // "c". The displaced strings are moved, not copied.
    std::rotate(m_keys.begin() + index, m_keys.begin() + static_cast<std::ptrdiff_t>(m_count),
                m_keys.begin() + static_cast<std::ptrdiff_t>(m_count) + 1);
    ++m_count;
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    // A counter saved as text on every change: the stored string is overwritten in place.
    if (auto it = m_values.find(key); it != m_values.end()) {
        if (auto* held = std::get_if<std::string>(&it->second)) {
            if (*held != value) {
                held->assign(value);
                MarkDirty(key);
            }
            // Leaves without marking when the text is unchanged. A new key, or one holding a
            // number, goes on to Set.
            return;
        }
    }
    Set(key, std::string(value));
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    // Deletion is recorded by absence: a dirty key that has no entry in m_values is what
    // WriteChanges turns into a DELETE.
    if (auto it = m_values.find(key); it != m_values.end()) {
        m_values.erase(it);
    }
    // Marked even when absent in memory: a row skipped at load goes too.
    m_dirty.Insert(key);
}

void SqlitePrefsStore::DeleteAll() {
    m_values.clear();
    // Earlier marks are covered by emptying the whole table. Keys set after this call are marked
    // anew and written after that delete, in the same transaction.
    m_dirty.clear();
    m_clearAll = true;
}

bool SqlitePrefsStore::Save(PrefsSync sync) {
    if (m_readOnly) {
        // Playing without saving: the changes live in memory until the run ends.
        m_dirty.clear();
        m_clearAll = false;
        return true;
    }
    if (m_db == nullptr) {
        if (!m_warnedMemoryOnly) {
            Log::Warning("Preferences are kept in memory only; Save cannot write them");
            m_warnedMemoryOnly = true;
        }
        return false;
    }
    if (m_dirty.empty() && !m_clearAll) {
        if (sync == PrefsSync::Full && m_unsynced) {
            // Earlier commits sit in the log unsynced: a checkpoint syncs the log, then the database.
            int code = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (code != SQLITE_OK) {
                m_failedCode = sqlite3_extended_errcode(m_db);
                if (m_saveFailures.Failed(sqlite3_errmsg(m_db))) {
                    Log::Warning("Syncing the preferences file {0} failed ({1})", m_path.string(),
                                 sqlite3_errmsg(m_db));
                }
                return false;
            }
            m_unsynced = false;
            SaveWentThrough();
        }
        return true;
    }
    if (!WriteChanges(sync)) {
        return false;
    }
    SaveWentThrough();
    m_dirty.clear();
    m_clearAll = false;
    m_unsynced = sync != PrefsSync::Full && m_options.journal == Journal::Wal;
    if (sync == PrefsSync::Background && m_unsynced) {
        BackgroundSync::Sync(m_walPath);
    }
    Storage::NotifyWritten();
    return true;
}

bool SqlitePrefsStore::WriteChanges(PrefsSync sync) {
    std::string reason;
    const bool full = sync == PrefsSync::Full;
    // A connection setting: FULL for this one commit, which also syncs the earlier NORMAL ones in the log.
    int code = full ? Exec(m_db, "PRAGMA synchronous=FULL", reason) : SQLITE_OK;
    if (code == SQLITE_OK) {
        code = Exec(m_db, "BEGIN IMMEDIATE", reason);
    }
    if (code == SQLITE_OK && m_clearAll) {
        code = Exec(m_db, "DELETE FROM prefs", reason);
    }
    for (auto dirty = m_dirty.begin(); code == SQLITE_OK && dirty != m_dirty.end(); ++dirty) {
        const std::string& key = *dirty;
        auto it = m_values.find(key);
        sqlite3_stmt* stmt = it == m_values.end() ? m_delete : m_upsert;
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (it != m_values.end()) {
            const Value& value = it->second;
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
                // SQLite turns NaN into NULL, which the table refuses; keep it as text.
                if (std::isnan(*real)) {
                    sqlite3_bind_text(stmt, 3, "nan", -1, SQLITE_STATIC);
                } else {
                    sqlite3_bind_double(stmt, 3, static_cast<double>(*real));
                }
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        code = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(m_db);
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(m_db);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (code == SQLITE_OK) {
        code = Exec(m_db, "COMMIT", reason);
    }
    std::string ignored;
    if (full) {
        Exec(m_db, "PRAGMA synchronous=NORMAL", ignored);
    }
    if (code != SQLITE_OK) {
        Exec(m_db, "ROLLBACK", ignored);
        m_failedCode = code;
        // A disk that stays full fails every save: the first is told in full, the rest are counted.
        if (m_saveFailures.Failed(reason)) {
            Log::Error(
                "Saving preferences to {0} failed ({1}); the changes stay pending (later failures are "
                "counted)",
                m_path.string(), reason);
        }
        return false;
    }
    return true;
}

void SqlitePrefsStore::SaveWentThrough() {
    if (!m_saveFailures.Failing()) {
        return;
    }
    if (std::optional<std::string> line = m_saveFailures.End(SaveWhat(), true)) {
        Log::Warning(*line);
    } else {
        Log::Info("Saving preferences to {0} works again", m_path.string());
    }
}

std::string SqlitePrefsStore::SaveWhat() const {
    return fmt::format("Saving preferences to {0}", m_path.string());
}

std::string SqlitePrefsStore::FinishRun() {
    // What could not be saved by now is told; no later attempt (the drop of the store) follows.
    m_finished = true;
    if (!m_saveFailures.Failing()) {
        return {};
    }
    const std::string reason(m_saveFailures.LastReason());
    if (std::optional<std::string> line = m_saveFailures.End(SaveWhat(), false)) {
        Log::Error(*line);
    }
    return DescribeFault(m_path, m_failedCode, reason, FolderAccess::Need::ReadWrite);
}

}  // namespace platform
