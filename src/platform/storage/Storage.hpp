// The persistent data folder and whole-file access inside it (atomic replace, read, exists, delete).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where an atomic write happens. Now: WriteFileAtomic writes, syncs and renames before it returns.
// Background: the bytes are handed to BackgroundSync's helper thread, which does the same a moment
// later, so the caller waits for no disk; a kill before the helper got to it loses that write (the old
// file stays whole), and a failure is reported by BackgroundSync::TakeProblems.
enum class FileSync { Now, Background };

class Storage {
public:
    // Where the game keeps its preferences and save files. Set by the app (--data-dir); until then
    // DefaultDataFolder(). Never created here: writers create it when they first need it.
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // $XDG_DATA_HOME/plateful when that is an absolute path, else $HOME/.local/share/plateful, else
    // ./plateful-data (logged) when there is no home at all.
    static std::filesystem::path DefaultDataFolder();

    // A run that plays without saving (--read-only): from here on nothing is written, created, renamed
    // or deleted in any folder through this class or BackgroundSync. Writes answer true (there is
    // nothing they should have done), MoveAside and DeleteFile leave the file where it is.
    static void SetReadOnly(bool readOnly);
    [[nodiscard]] static bool ReadOnly();

    // Creates the folder and its parents when missing. False (logged) when it cannot. In a read-only
    // run only whether it is there.
    static bool EnsureFolder(const std::filesystem::path& folder);

    // Replaces the file with the bytes, all or nothing: the bytes go to "<name>.tmp" in the same
    // folder, are synced, renamed over the old file, and the folder is synced. Whatever is in the way
    // at "<name>.tmp" (a file left by a killed run, a folder, a link) is removed first. On any failure
    // before the rename the old file is untouched, the temporary file is removed, the error is logged
    // and the result is false. The folder must exist.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                FileSync sync = FileSync::Now);
    // The work of WriteFileAtomic without logging (any thread): ok, and what went wrong or a warning.
    struct ReplaceResult {
        bool ok = false;
        std::string message;
    };
    // The path is the system's own string of the file name, as the writer thread keeps it.
    static ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes);
    // The whole file; nothing when it is missing or unreadable (unreadable is logged, missing is not).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // True when a regular file (not a folder) is there.
    static bool FileExists(const std::filesystem::path& path);
    // Removes the file if it is there. False (logged) only when a file is there and stays.
    static bool DeleteFile(const std::filesystem::path& path);
    // Size in bytes of a regular file; nothing when there is none.
    static std::optional<uintmax_t> FileSize(const std::filesystem::path& path);
    // Renames whatever is at path (file or folder) to a free "<name>.corrupt-<UTC yyyymmddThhmmssZ>[-n]"
    // beside it and returns the new path; nothing (logged) when the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // Called after each write that made data durable here (WriteFileAtomic, the preferences store's
    // Save, an analytics line). The browser build copies the data folder to the browser's storage
    // then; elsewhere there is none.
    static void SetWrittenHook(std::function<void()> hook);
    static void NotifyWritten();
};

}  // namespace platform
