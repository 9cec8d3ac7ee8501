// Typed access to the preferences store: ints, floats, strings, bools as 1/0 and lists as JSON.
#pragma once

#include "persistence/SaveJson.hpp"
#include "persistence/Serialization.hpp"
#include "platform/prefs/PrefsStore.hpp"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

// A value that names a key, e.g. an enumeration with `std::string_view Name(TaskType)` beside it:
// TaskType::BestScore is stored under "BestScore".
template <typename T>
concept NamedKey = requires(const T& value) {
    { Name(value) } -> std::convertible_to<std::string_view>;
};

// Every call goes straight to the current store (platform::Prefs::Current()); nothing is cached.
// Writes reach disk at SaveAll.
class LocalSave {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    template <NamedKey K>
    static int GetInt(const K& obj, int defaultValue = 0) {
        const std::string key(Name(obj));
        return GetInt(std::string_view(key), defaultValue);
    }
    template <NamedKey K>
    static void SetInt(const K& obj, int value) {
        const std::string key(Name(obj));
        SetInt(std::string_view(key), value);
    }

    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Stored as the int 1 or 0; reads true exactly when the stored int is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static bool HasKey(std::string_view key);

    // The list stored as {"target":[...]}. Missing or empty text is an empty list; text that is not
    // such a list is logged and read as an empty list.
    template <typename T>
    static std::vector<T> GetList(std::string_view key) {
        Serialization<T> wrapper;
        if (!ReadListJson(key, [&](const SaveJson::Json& json) { SaveJson::Read(json, wrapper); })) {
            return {};
        }
        return std::move(wrapper.target);
    }
    template <typename T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        SetString(key, SaveJson::Dump(SaveJson::Write(Serialization<T>(list))));
    }

    // Flushes the store to disk; false (logged by the store) when that failed.
    static bool SaveAll();
    // Flushes the store as far as sync says (PrefsStore::Save); false (logged) when that failed.
    static bool SaveAll(platform::PrefsSync sync);
    // Whether something was written since the last flush.
    static bool HasPendingChanges();
    static void DeleteAll();

private:
    // Parses the key's text and hands it to read; false for an empty list (logging bad text).
    template <typename Reader>
    static bool ReadListJson(std::string_view key, Reader&& read) {
        std::string text = GetString(key);
        if (text.empty()) {
            return false;
        }
        std::string error;
        SaveJson::Json json = SaveJson::Json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            error = "it is not JSON";
        } else {
            try {
                read(json);
                return true;
            } catch (const JsonShapeError& shape) {
                error = shape.what();
            }
        }
        LogBadList(key, error);
        return false;
    }
    static void LogBadList(std::string_view key, std::string_view error);
};
