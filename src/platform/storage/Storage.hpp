// The persistent data folder and whole-file access inside it (atomic replace, read, exists, delete).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Storage {
public:
    // Where the game keeps its preferences and save files. Set by the app (--data-dir); until then
    // DefaultDataFolder(). Never created here: writers create it when they first need it.
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // $XDG_DATA_HOME/plateful when that is an absolute path, else $HOME/.local/share/plateful, else
    // ./plateful-data (logged) when there is no home at all.
    static std::filesystem::path DefaultDataFolder();

    // Creates the folder and its parents when missing. False (logged) when it cannot.
    static bool EnsureFolder(const std::filesystem::path& folder);

    // Replaces the file with the bytes, all or nothing: the bytes go to "<name>.tmp" in the same
    // folder, are synced, renamed over the old file, and the folder is synced. On any failure before
    // the rename the old file is untouched, the temporary file is removed, the error is logged and
    // the result is false. The folder must exist.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The whole file; nothing when it is missing or unreadable (unreadable is logged, missing is not).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // True when a regular file (not a folder) is there.
    static bool FileExists(const std::filesystem::path& path);
    // Removes the file if it is there. False (logged) only when a file is there and stays.
    static bool DeleteFile(const std::filesystem::path& path);

    // Called after each write that made data durable here (WriteFileAtomic, the preferences store's
    // Save, an analytics line). The browser build copies the data folder to the browser's storage
    // then; elsewhere there is none.
    static void SetWrittenHook(std::function<void()> hook);
    static void NotifyWritten();
};

}  // namespace platform
