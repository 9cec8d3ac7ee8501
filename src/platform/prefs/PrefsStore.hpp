// The preferences store seen by the game: int, float and string values by key, flushed on request.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// How far a Save goes. Normal: the changes are handed to the operating system, so they outlive the
// process being killed at any moment (a power cut may still lose the last few). Background: as Normal,
// and the file is synced to the disk by a helper thread right after (BackgroundSync), without the
// caller waiting. Full: Save waits until they are on the disk itself.
enum class PrefsSync { Normal, Background, Full };

// Reads and writes are immediate and in memory; Save makes them durable. A value read as another
// type than it was stored with reads as the caller's default, and a write of another type replaces
// the old value and its type. Implementations never throw and never crash on bad stored data.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes every change since the last Save in one transaction, as far as sync says. False (logged)
    // when that failed; the changes stay pending and the next Save tries again.
    virtual bool Save(PrefsSync sync) = 0;
    // Save with a full sync.
    bool Save() { return Save(PrefsSync::Full); }
    // Called once as the run ends, after the last Save: logs how often saving failed again since the
    // failure was last logged, and answers, when the last Save did not go through, one line naming the
    // file and what to do (empty when everything is saved).
    virtual std::string FinishRun() { return {}; }
    // Whether anything was changed since the last successful Save.
    [[nodiscard]] virtual bool HasPendingChanges() const = 0;
};

}  // namespace platform
