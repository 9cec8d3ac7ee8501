// Save files: an object's JSON inside the record frame of SaveFileFrame, one file per object.
#pragma once

#include "persistence/SaveJson.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// T needs to_json/from_json (see SaveJson). Paths are joined as Path + "/" + FileName.
// A file that exists but cannot be decoded (broken frame, text that is not JSON or not T's shape, more
// than kMaxFileBytes, a folder in its place) is logged with its name and the reason, renamed to
// "<name>.corrupt-<UTC time>" so that it is kept but no longer in the way, and then treated exactly
// like a missing file.
class SaveAndLoad {
public:
    // Creates the folder Path when missing and replaces Path/FileName with t. The old file stays whole
    // until the new one is complete on disk. False (logged) when the file could not be written.
    template <typename T>
    static bool saveData(const T& t, std::string_view Path, std::string_view FileName) {
        return SaveText(SaveJson::Dump(SaveJson::Write(t)), Path, FileName, platform::FileSync::Now);
    }
    // The same, with the sync to the disk left to the storage layer's helper thread (FileSync).
    template <typename T>
    static bool saveData(const T& t, std::string_view Path, std::string_view FileName,
                         platform::FileSync sync) {
        return SaveText(SaveJson::Dump(SaveJson::Write(t)), Path, FileName, sync);
    }

    // A new T read from Path/FileName; members the text lacks keep T's initial values.
    // Throws std::runtime_error("存档文件不存在") when the file is missing or undecodable.
    template <typename T>
    static T loadData(std::string_view Path, std::string_view FileName) {
        T t{};
        if (!ReadInto(t, Join(Path, FileName))) {
            throw std::runtime_error(kMissingFile);
        }
        return t;
    }

    // Reads Path/FileName into *t, overwriting the members the text has, and returns *t. Throws
    // "传入NUll,出问题了" for a null t and "存档文件不存在" as above; *t is unchanged when it throws.
    template <typename T>
    static T& loadData(T* t, std::string_view Path, std::string_view FileName) {
        if (t == nullptr) {
            throw std::runtime_error(kNullTarget);
        }
        T copy = *t;
        if (!ReadInto(copy, Join(Path, FileName))) {
            throw std::runtime_error(kMissingFile);
        }
        *t = std::move(copy);
        return *t;
    }

    // A new T read from the full path. Throws PathAndName + "存档文件不存在" when missing or undecodable.
    template <typename T>
    static T loadData(std::string_view PathAndName) {
        T t{};
        if (!ReadInto(t, std::string(PathAndName))) {
            throw std::runtime_error(std::string(PathAndName) + kMissingFile);
        }
        return t;
    }

    // The same reads without the throw: nothing when the file is missing or undecodable.
    template <typename T>
    static std::optional<T> TryLoadData(std::string_view Path, std::string_view FileName) {
        return TryLoadData<T>(std::string_view(Join(Path, FileName)));
    }
    template <typename T>
    static std::optional<T> TryLoadData(std::string_view PathAndName) {
        T t{};
        if (!ReadInto(t, std::string(PathAndName))) {
            return std::nullopt;
        }
        return t;
    }

    // The object in a save file's bytes; nothing (logged under name) when they do not decode.
    template <typename T>
    static std::optional<T> TryDecode(std::string_view bytes, std::string_view name) {
        std::optional<SaveJson::Json> json = DecodeJson(bytes, name);
        T t{};
        if (!json || !ReadJson(*json, t, name)) {
            return std::nullopt;
        }
        return t;
    }

    static bool HasFile(std::string_view Path, std::string_view FileName);
    static bool HasFile(std::string_view PathAndName);
    // Deletes the file if it exists.
    static void Delete(std::string_view Path, std::string_view FileName);
    static void Delete(std::string_view filePath);

    // Far above any save file of the game (a leaderboard of 100 rows takes about 7 KB).
    static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr const char* kMissingFile = "存档文件不存在";
    static constexpr const char* kNullTarget = "传入NUll,出问题了";

private:
    static std::string Join(std::string_view Path, std::string_view FileName);
    static bool SaveText(const std::string& json, std::string_view Path, std::string_view FileName,
                         platform::FileSync sync);
    // The file's JSON, or nothing when it is missing (silent) or undecodable (logged).
    static std::optional<SaveJson::Json> LoadJson(const std::string& path);
    static std::optional<SaveJson::Json> DecodeJson(std::string_view bytes, std::string_view name);
    static void LogUndecodable(std::string_view name, std::string_view reason);
    // Renames an existing file that did not decode out of the way (logged).
    static void MoveAsideUnreadable(const std::string& path);

    template <typename T>
    static bool ReadJson(const SaveJson::Json& json, T& t, std::string_view name) {
        try {
            SaveJson::Read(json, t);
        } catch (const JsonShapeError& error) {
            LogUndecodable(name, error.what());
            return false;
        }
        return true;
    }
    template <typename T>
    static bool ReadInto(T& t, const std::string& path) {
        std::optional<SaveJson::Json> json = LoadJson(path);
        if (json && ReadJson(*json, t, path)) {
            return true;
        }
        MoveAsideUnreadable(path);
        return false;
    }
};
