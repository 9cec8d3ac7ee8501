// LocalSave over the current preferences store.
#include "persistence/LocalSave.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace {
// Fetched anew on each call and never kept, so a change of the current store takes effect at the
// next access.
platform::PrefsStore& Store() {
    return platform::Prefs::Current();
}
}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void LocalSave::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // The default passes through the same 1 or 0 form as a stored value, so true goes in as 1 and
    // compares equal again; a stored 2 reads as false.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

bool LocalSave::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

bool LocalSave::SaveAll() {
    return Store().Save();
}

// Launch's scheduled save passes Background here so that the frame does not wait for the disk; its
// flush on focus loss or quit uses the overload without an argument.
bool LocalSave::SaveAll(platform::PrefsSync sync) {
    return Store().Save(sync);
}

bool LocalSave::HasPendingChanges() {
    return Store().HasPendingChanges();
}

void LocalSave::DeleteAll() {
    Store().DeleteAll();
}

// Reports only: the unreadable text stays under its key until something overwrites or deletes it.
void LocalSave::LogBadList(std::string_view key, std::string_view error) {
    platform::Log::Error("Preference \"{0}\" holds no list ({1}); reading it as an empty list", key, error);
}
