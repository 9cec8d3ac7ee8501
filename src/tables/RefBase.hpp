// Base of every table row type: the row being read and the typed column getters with their fall-backs.
#pragma once

#include "platform/core/Log.hpp"
#include "tables/D2Row.hpp"
#include "tables/RefEnum.hpp"

#include <string>
#include <string_view>

class RefBase {
public:
    // The row being converted; set by LoadByLine, cleared by the loader right after. Main thread only.
    static inline const D2Row* lineValue = nullptr;

    static constexpr std::string_view TypeName = "RefBase";

    // The row's number among the converted rows, from 3; used in messages.
    int line = 0;
    // Every column the row type read held a value of its kind. A getter that falls back (a missing or
    // empty column, a number or word that does not parse, a name of no member) clears it; the row is
    // still filed with the fall-back, but a table counts only usable rows (RefDataMgr::CheckBasic).
    mutable bool usable = true;

    virtual ~RefBase() = default;

    // Name of the key column.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Remembers the row and its number; row types call this first, then read their columns.
    virtual void LoadByLine(const D2Row& _value, int _line);
    // The row type's name ("RefName"), used in messages.
    virtual std::string_view GetTypeName() const { return TypeName; }
    // Whether the game can use the row: every column read held a value of its kind, and row types
    // add what their values must satisfy.
    virtual bool Usable() const { return usable; }

protected:
    // Each getter reads the column of lineValue. A missing column logs the table error and falls back to
    // 0, false or "". An empty value falls back silently.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    // A value that is not "true" or "false" (any case) logs the table error and gives false.
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    // A value that names no member logs the enumeration error and gives the value 0.
    template <typename E>
    E GetEnum(std::string_view key) const {
        const std::string* value = Find(key);
        if (value) {
            if (auto parsed = ParseRefEnum<E>(*value)) {
                return *parsed;
            }
        }
        usable = false;
        if (value && value->empty()) {
            return static_cast<E>(0);
        }
        if (!value) {
            LogFieldError(key, "");
        }
        platform::Log::Error("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key,
                             RefEnumInfo<E>::Name, value ? std::string_view(*value) : std::string_view());
        return static_cast<E>(0);
    }

private:
    const std::string* Find(std::string_view key) const { return lineValue ? lineValue->Find(key) : nullptr; }
    void LogFieldError(std::string_view key, std::string_view value) const;
};
