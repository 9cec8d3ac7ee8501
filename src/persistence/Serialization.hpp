// Wrappers that let lists and dictionaries travel as JSON objects: {"target":[...]} and
// {"keys":[...],"values":[...]}.
#pragma once

#include "persistence/SaveJson.hpp"

#include <algorithm>
#include <map>
#include <vector>

template <typename... Types>
class Serialization;

// A list as {"target":[...]}, the form preferences lists are stored in.
template <typename T>
class Serialization<T> {
public:
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }
};

// A dictionary as two parallel lists. Only keys and values are in the JSON; target is rebuilt after
// reading from the first min(keys, values) pairs in order (a repeated key keeps its first value), and
// keys and values are refilled from target before writing.
template <typename TKey, typename TValue>
class Serialization<TKey, TValue> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;

    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> dictionary) : target(std::move(dictionary)) {}
    const std::map<TKey, TValue>& ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    void OnAfterDeserialize() {
        target.clear();
        size_t count = std::min(keys.size(), values.size());
        for (size_t i = 0; i < count; ++i) {
            target.emplace(keys[i], values[i]);
        }
    }
};

template <typename T>
void to_json(SaveJson::Json& json, const Serialization<T>& wrapper) {
    json = SaveJson::Json::object();
    json["target"] = SaveJson::Write(wrapper.target);
}

template <typename T>
void from_json(const SaveJson::Json& json, Serialization<T>& wrapper) {
    SaveJson::ReadMember(json, "target", wrapper.target);
}

template <typename TKey, typename TValue>
void to_json(SaveJson::Json& json, const Serialization<TKey, TValue>& wrapper) {
    Serialization<TKey, TValue> filled(wrapper.target);
    filled.OnBeforeSerialize();
    json = SaveJson::Json::object();
    json["keys"] = SaveJson::Write(filled.keys);
    json["values"] = SaveJson::Write(filled.values);
}

template <typename TKey, typename TValue>
void from_json(const SaveJson::Json& json, Serialization<TKey, TValue>& wrapper) {
    SaveJson::ReadMember(json, "keys", wrapper.keys);
    SaveJson::ReadMember(json, "values", wrapper.values);
    wrapper.OnAfterDeserialize();
}
