// The process-wide current preferences store: start-up opens it, tests swap in their own.
#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class PrefsStore;

class Prefs {
public:
    // The store in use. Before anything was installed this is a memory-only store (logged once), so
    // code run without start-up never writes into the player's real data folder.
    static PrefsStore& Current();
    // Makes store current and hands back the previous one (which the caller may save or drop;
    // dropping a store flushes its pending changes). A null store installs a memory-only one.
    static std::unique_ptr<PrefsStore> Install(std::unique_ptr<PrefsStore> store);
    // Start-up: opens the preferences file of this build's backend in the folder and installs it.
    // readOnly: read it and never write it. Empty when the file can be used; otherwise the line that
    // tells the player what stands in the way (SqlitePrefsStore::Fault), and the store installed is
    // memory-only.
    static std::string OpenIn(const std::filesystem::path& folder, bool readOnly = false);
};

// For tests: while alive, a fresh store backed by a file in the folder is current; the previous
// store comes back afterwards.
class ScopedPrefs {
public:
    explicit ScopedPrefs(const std::filesystem::path& folder);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    // The current store (this one's unless another scope was opened inside it).
    PrefsStore& Store();
    // Drops the current store (flushing it) and opens the folder's file again, as a restart would.
    void Reopen();

private:
    std::filesystem::path m_folder;
    std::unique_ptr<PrefsStore> m_previous;
};

}  // namespace platform
