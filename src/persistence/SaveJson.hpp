// SaveJson: strict typed reading and writing of the JSON in preferences lists and save files (template
// data is read by platform::JsonFields instead, which collects its errors rather than throwing).
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// The JSON does not have the shape the type expects (wrong kind of value, number out of range).
class JsonShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writing keeps members in declaration order (ordered_json) and floats in their shortest decimal
// form ("0.1", not "0.10000000149011612"). Reading accepts exactly the kinds that fit the target,
// throws JsonShapeError otherwise, and leaves a member the text does not have as it was.
// A save type gets to_json(Json&, const T&) and from_json(const Json&, T&) beside it; from_json reads
// each member with ReadMember.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    static void Read(const Json& json, int& out);
    static void Read(const Json& json, float& out);
    static void Read(const Json& json, double& out);
    static void Read(const Json& json, bool& out);
    static void Read(const Json& json, std::string& out);

    template <typename T>
    static void Read(const Json& json, std::vector<T>& out) {
        if (!json.is_array()) {
            throw JsonShapeError(std::string("expected an array, found ") + json.type_name());
        }
        std::vector<T> items;
        items.reserve(json.size());
        for (const Json& item : json) {
            T value{};
            Read(item, value);
            items.push_back(std::move(value));
        }
        out = std::move(items);
    }

    template <typename T>
    requires requires(const Json& json, T& value) { from_json(json, value); }
    static void Read(const Json& json, T& out) {
        if (!json.is_object()) {
            throw JsonShapeError(std::string("expected an object, found ") + json.type_name());
        }
        from_json(json, out);
    }

    template <typename T>
    static void ReadMember(const Json& object, const char* name, T& out) {
        auto it = object.find(name);
        if (it == object.end()) {
            return;
        }
        try {
            Read(*it, out);
        } catch (const JsonShapeError& error) {
            throw JsonShapeError(std::string("\"") + name + "\": " + error.what());
        }
    }

    static Json Write(int value) { return value; }
    static Json Write(float value);
    static Json Write(double value) { return value; }
    static Json Write(bool value) { return value; }
    static Json Write(const std::string& value) { return value; }
    // Without this a string literal would pick the bool overload.
    static Json Write(const char* value) { return std::string(value); }

    template <typename T>
    static Json Write(const std::vector<T>& list) {
        Json array = Json::array();
        for (const T& item : list) {
            array.push_back(Write(item));
        }
        return array;
    }

    template <typename T>
    requires requires(Json& json, const T& value) { to_json(json, value); }
    static Json Write(const T& value) {
        Json json;
        to_json(json, value);
        return json;
    }

    // Compact text, UTF-8 as is; invalid UTF-8 in a string becomes U+FFFD instead of failing.
    static std::string Dump(const Json& json);
};
