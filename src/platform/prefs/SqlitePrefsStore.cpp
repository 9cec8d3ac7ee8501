// SQLite preferences: open with integrity and schema checks, lenient row reading, batched saves.
#include "platform/prefs/SqlitePrefsStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PrefsFileAside.hpp"
#include "platform/prefs/PrefsRowReader.hpp"
#include "platform/storage/BackgroundSync.hpp"
#include "platform/storage/Storage.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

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

// Failures that say nothing about the file's contents: the file is left where it is.
bool IsEnvironmental(int code) {
    // Singled out before the mask below, which would turn it into a plain SQLITE_IOERR (522 & 0xff
    // is 10). A file that ends too early is a matter of its contents, not of the disk.
    if (code == SQLITE_IOERR_SHORT_READ) {
        return false;
    }
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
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
    // Starts as a memory-only store and becomes file-backed only when Attach succeeds, so each
    // early return below hands out a working store.
    auto store = OpenInMemory();
    // Set before Attach, which picks the journal mode from it.
    store->m_options = options;
    std::filesystem::path path = folder / kFileName;
    if (!Storage::EnsureFolder(folder)) {
        Log::Error("Preferences are kept in memory only this run: no data folder at {0}", folder.string());
        return store;
    }
    std::string reason;
    int code = SQLITE_OK;
    if (store->Attach(path, reason, code)) {
        return store;
    }
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as something to move
    // aside. With nothing at the path there is nothing to move and a second try would meet the
    // same failure.
    if (IsEnvironmental(code) || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        Log::Error(
            "Cannot open the preferences file {0} ({1}); preferences are kept in memory only this run "
            "and the file is left as it is",
            path.string(), reason);
        return store;
    }
    // The failed Attach has closed its connection by now, so the file is renamed with no handle of
    // ours open on it.
    std::optional<std::filesystem::path> aside = PrefsFileAside::MoveAside(path);
    if (!aside) {
        Log::Error("Preferences are kept in memory only this run");
        return store;
    }
    Log::Error(
        "The preferences file {0} is unreadable ({1}); moved it to {2} and starting with fresh preferences",
        path.string(), reason, aside->string());
    store->m_values.clear();
    // The path is free now, so SQLite creates a new file and Attach adds the table. A second
    // failure leaves m_db null, which is what makes the store memory-only.
    if (!store->Attach(path, reason, code)) {
        Log::Error(
            "Cannot create the preferences file {0} ({1}); preferences are kept in memory only this run",
            path.string(), reason);
    }
    return store;
}

// Either succeeds as a whole, with the connection, both statements and the paths set, or closes
// everything and returns false with reason and code filled. Each step runs only while code is
// SQLITE_OK, so the first failure is the one reported, and Open decides from code whether the file
// may be moved.
bool SqlitePrefsStore::Attach(const std::filesystem::path& path, std::string& reason, int& code) {
    if (!PrefsFileAside::HasDatabaseMagic(path, reason)) {
        code = SQLITE_NOTADB;
        return false;
    }
    code = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // Lets the codes returned directly by the prepare calls below carry the detail
        // IsEnvironmental looks at.
        sqlite3_extended_result_codes(m_db, 1);
        // Waits up to a second for another connection's lock. After that the code is SQLITE_BUSY,
        // which leaves the file in place.
        sqlite3_busy_timeout(m_db, 1000);
        // Reads every page, which also replays a journal left by a killed process. Nothing is
        // written before the file has passed this and the schema check, so a file that fails them
        // is moved aside as it was.
        std::string check;
        code = QueryText(m_db, "PRAGMA integrity_check(1)", check, reason);
        // The check reports damage as a row of text, not as an error code, so the text itself has
        // to be compared.
        if (code == SQLITE_OK && check != "ok") {
            reason = "integrity check: " + check.substr(0, 300);
            code = kBadContents;
        }
    } else {
        // A failed open can still leave a handle, which holds the message and is released by Close
        // below.
        reason = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
    }
    bool missing = false;
    if (code == SQLITE_OK) {
        code = CheckSchema(m_db, missing, reason);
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
        // Has to come before the two prepares, which fail when the table does not exist. It also
        // covers an existing database that has no prefs table.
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
        // Set only on success, so FilePath stays empty for a store that fell back to memory.
        m_path = path;
        m_walPath = path;
        m_walPath += "-wal";
        return true;
    }
    // The prepare calls above do not fill reason, so it is fetched here, before Close drops the
    // connection that holds it.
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
    // A memory-only store is left out, as its Save could only warn. When this last Save fails, the
    // pending changes are lost with the store.
    if (m_db != nullptr && (!m_dirty.empty() || m_clearAll)) {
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
    // Every Save on a memory-only store reports false, but only the first one logs it.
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
                Log::Warning("Syncing the preferences file {0} failed ({1})", m_path.string(),
                             sqlite3_errmsg(m_db));
                // m_unsynced stays set, so the next full Save tries the checkpoint again.
                return false;
            }
            m_unsynced = false;
        }
        return true;
    }
    // On failure the dirty keys and m_clearAll are left untouched, and the next Save writes the
    // same changes again.
    if (!WriteChanges(sync)) {
        return false;
    }
    m_dirty.clear();
    m_clearAll = false;
    // A full commit also syncs the earlier ones in the log, so the flag is cleared. In rollback
    // mode each commit is synced and it is never set.
    m_unsynced = sync != PrefsSync::Full && m_options.journal == Journal::Wal;
    if (sync == PrefsSync::Background && m_unsynced) {
        // The flag stays set here, so a later full Save still does its own checkpoint and does not
        // rely on the helper thread having finished.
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
        // IMMEDIATE takes the write lock at once, so a file locked by another connection fails
        // here and not halfway through the changes.
        code = Exec(m_db, "BEGIN IMMEDIATE", reason);
    }
    if (code == SQLITE_OK && m_clearAll) {
        // Must run before the loop, or it would delete the keys set since DeleteAll.
        code = Exec(m_db, "DELETE FROM prefs", reason);
    }
    for (auto dirty = m_dirty.begin(); code == SQLITE_OK && dirty != m_dirty.end(); ++dirty) {
        const std::string& key = *dirty;
        auto it = m_values.find(key);
        sqlite3_stmt* stmt = it == m_values.end() ? m_delete : m_upsert;
        // SQLITE_STATIC means SQLite reads our strings without copying them. They must stay
        // unchanged until the step below is done, which is why the bindings are cleared after each
        // key.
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
                    // Every float fits a double exactly, so ReadFloatRow gets the same value back
                    // and reports a clean row.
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
            // Fetched before the reset and the later statements, which can replace the
            // connection's last message.
            reason = sqlite3_errmsg(m_db);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (code == SQLITE_OK) {
        code = Exec(m_db, "COMMIT", reason);
    }
    // Separate from reason, so that a failure while cleaning up does not replace the cause logged
    // below.
    std::string ignored;
    if (full) {
        Exec(m_db, "PRAGMA synchronous=NORMAL", ignored);
    }
    if (code != SQLITE_OK) {
        // A failed COMMIT can leave the transaction open, and the next Save's BEGIN would then be
        // refused. If BEGIN itself failed, this fails as well and its result is dropped.
        Exec(m_db, "ROLLBACK", ignored);
        Log::Error("Saving preferences to {0} failed ({1}); the changes stay pending", m_path.string(),
                   reason);
        return false;
    }
    return true;
}

}  // namespace platform
