// The current-store slot. The one place that picks this build's store backend (SQLite here).
#include "platform/prefs/Prefs.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefsStore.hpp"

namespace platform {
namespace {

std::unique_ptr<PrefsStore>& Slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsStore& Prefs::Current() {
    auto& store = Slot();
    if (!store) {
        Log::Warning("Preferences used before start-up opened the store; keeping them in memory only");
        store = SqlitePrefsStore::OpenInMemory();
    }
    return *store;
}

std::unique_ptr<PrefsStore> Prefs::Install(std::unique_ptr<PrefsStore> store) {
    if (!store) {
        store = SqlitePrefsStore::OpenInMemory();
    }
    std::swap(Slot(), store);
    return store;
}

std::string Prefs::OpenIn(const std::filesystem::path& folder, bool readOnly) {
    SqlitePrefsStore::Options options;
    options.readOnly = readOnly;
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(folder, options);
    std::string fault = store->Fault();
    Install(std::move(store));
    return fault;
}

ScopedPrefs::ScopedPrefs(const std::filesystem::path& folder)
    : m_folder(folder), m_previous(Prefs::Install(SqlitePrefsStore::Open(folder))) {}

// The previous store may be null (nothing was installed yet); it comes back as it was. Ours is
// dropped, which flushes it.
ScopedPrefs::~ScopedPrefs() {
    Slot() = std::move(m_previous);
}

PrefsStore& ScopedPrefs::Store() {
    return Prefs::Current();
}

void ScopedPrefs::Reopen() {
    Slot().reset();
    Slot() = SqlitePrefsStore::Open(m_folder);
}

}  // namespace platform
