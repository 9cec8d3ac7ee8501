// The preferences store on SQLite: prefs.sqlite3 in the data folder, loaded whole at open.
#pragma once

#include "platform/core/FailureStreak.hpp"
#include "platform/prefs/PrefsRowReader.hpp"
#include "platform/prefs/PrefsStore.hpp"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One table prefs(key, type, value); type is 'int', 'float' or 'string'. By default the file runs in
// WAL mode with synchronous=NORMAL: a Save(Normal) appends its transaction to the log without waiting
// for the disk (a fraction of a millisecond), a Save(Full) also syncs the log, and a process killed at
// any moment leaves either the old or the new contents. The rollback-journal mode is for file systems
// without the shared memory WAL needs; there every commit syncs. A file that SQLite reports as no database or
// as damaged, that fails the quick check or has another schema is moved aside to
// "prefs.sqlite3.corrupt-<UTC time>" (never deleted) and the store starts empty. Any other failure (the
// file or one beside it cannot be opened, read or written, a lock, a full disk) leaves every file as it
// is and is told by Fault. A row whose value does not fit its type is converted when it can be and
// skipped otherwise, with a warning either way.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    enum class Journal { Wal, Rollback };
    struct Options {
#if defined(__EMSCRIPTEN__)
        // WAL keeps the database in three files, which the browser build's copy to IndexedDB does not
        // write together: there a rollback journal keeps it in one file between transactions.
        Journal journal = Journal::Rollback;
#else
        Journal journal = Journal::Wal;
#endif
        // Play without saving: the file is read (when it is there) and never written, created or moved;
        // Save keeps the changes in memory and answers true.
        bool readOnly = false;
    };

    // Opens or creates folder/prefs.sqlite3 (creating the folder too). Never fails: when the file
    // cannot be used even after moving it aside, the store keeps its values in memory only (logged)
    // and Fault says why.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& folder, Options options);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& folder) {
        return Open(folder, Options{});
    }
    // A store with no file: values live until it is dropped and Save reports false.
    static std::unique_ptr<SqlitePrefsStore> OpenInMemory();

    // Flushes pending changes (the platform saving on its own).
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    using PrefsStore::Save;
    bool Save(PrefsSync sync) override;
    bool HasPendingChanges() const override {
        return !m_dirty.empty() || m_clearAll;
    }

    // Empty when the file opened (or was moved aside and made afresh). Otherwise one line naming the
    // file or folder that stands in the way and what the player can do, e.g. "<folder>/prefs.sqlite3-wal
    // is not writable by this user; fix its owner, or choose another folder with --data-dir": the
    // store is then memory-only, and a run should not go on, since nothing it wins would be kept.
    [[nodiscard]] const std::string& Fault() const {
        return m_fault;
    }
    std::string FinishRun() override;

    // The database file; empty for a memory-only store.
    const std::filesystem::path& FilePath() const {
        return m_path;
    }
    // Keys written or deleted since the last successful Save (DeleteAll not counted).
    size_t PendingChanges() const {
        return m_dirty.size();
    }

private:
    using Value = PrefsRowReader::Value;

    SqlitePrefsStore() = default;
    void Set(std::string_view key, Value value);
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    bool Attach(const std::filesystem::path& path, std::string& reason, int& code);
    void AttachReadOnly(const std::filesystem::path& path);
    // The quick check and the schema check of the open file; sets missing when there is no prefs table.
    int Check(std::string& reason, bool& missing);
    void SaveWentThrough();
    std::string SaveWhat() const;
    bool LoadRows(std::string& reason, int& code);
    void Close();
    bool WriteChanges(PrefsSync sync);

    void MarkDirty(std::string_view key);

    // Keys written or deleted since the last save, in order. The strings keep their storage from one save
    // to the next, so marking the same keys again (a counter saved every minute) does not allocate.
    class DirtyKeys {
    public:
        bool empty() const { return m_count == 0; }
        size_t size() const { return m_count; }
        void Insert(std::string_view key);
        // Room for this many keys of this length, so that marking them does not allocate.
        void Reserve(size_t keys, size_t length);
        void clear() { m_count = 0; }
        auto begin() const { return m_keys.begin(); }
        auto end() const { return m_keys.begin() + static_cast<std::ptrdiff_t>(m_count); }

    private:
        std::vector<std::string> m_keys;  // the first m_count are the keys, sorted
        size_t m_count = 0;
    };

    std::map<std::string, Value, std::less<>> m_values;
    DirtyKeys m_dirty;
    // The write-ahead log beside the file, synced in the background after a commit.
    std::filesystem::path m_walPath;
    bool m_clearAll = false;
    bool m_warnedMemoryOnly = false;
    bool m_readOnly = false;
    // FinishRun was called: dropping the store tries no more save.
    bool m_finished = false;
    std::string m_fault;
    // Saves failing one after another (a full disk): logged once, then counted.
    FailureStreak m_saveFailures;
    int m_failedCode = 0;
    Options m_options;
    // A Normal commit since the last Full one.
    bool m_unsynced = false;
    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

}  // namespace platform
