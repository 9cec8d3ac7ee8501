// Reads tab-separated table texts into parsed rows and converts parsed rows into typed row objects.
#pragma once

#include "platform/core/Log.hpp"
#include "tables/D2Row.hpp"
#include "tables/RefBase.hpp"
#include "tables/RefEnum.hpp"
#include "tables/TableText.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// A row cache: key -> row object, in file order. Rows are created by the loader and only read after.
template <typename K, typename T>
using RefCache = OrderedMap<K, std::unique_ptr<T>>;

// Table text layout: line 1 free text, line fieldLine the tab-separated field names, rows from
// contentLine on. Lines are counted after empty lines were dropped.
class D2TableMgr {
public:
    // The parsed form of the text, or an empty table when the resource is missing.
    static D2Table LoadTable(std::string_view tableName, const std::optional<std::string>& tableText,
                             int fieldLine, int contentLine);
    // Never fails: every malformed line is logged and skipped.
    static D2Table LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                   int contentLine);

    // Converts every parsed row, in file order, into a T filed under its key. A row that cannot be
    // converted is logged and left out. Always answers true.
    template <typename T, typename K>
    static bool LoadByTable(RefCache<K, T>& table, const D2Table& tableInfo) {
        const std::string shortName = RefShortName(T::TypeName);
        int r = 3;
        for (const auto& entry : tableInfo) {
            if (auto failure = LoadGenericLineBySelf(table, entry.second, r)) {
                platform::Log::Error(*failure);
                platform::Log::Error("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", shortName,
                                     r);
            }
            ++r;
        }
        platform::Log::Info("LoadTable:<{0}> end !!! cnt:{1}", shortName, table.Size());
        return true;
    }

    // Converts one parsed row and files it under its key, replacing an earlier row with the same key.
    // Answers the reason when the row cannot be converted (its key is no value of K), nothing when filed.
    template <typename T, typename K>
    static std::optional<std::string> LoadGenericLineBySelf(RefCache<K, T>& table, const D2Row& _value,
                                                            int _line) {
        auto row = std::make_unique<T>();
        const std::string keyName = row->GetFirstKeyName();
        const std::string* keyText = _value.Find(keyName);
        const std::string_view text = keyText ? std::string_view(*keyText) : std::string_view();
        K key{};
        if constexpr (std::is_same_v<K, int>) {
            key = TableText::ParseInt(text).value_or(0);
        } else if constexpr (std::is_enum_v<K>) {
            auto parsed = ParseRefEnum<K>(text);
            if (!parsed) {
                return fmt::format("{0}: key \"{1}\" of column {2} is no value of {3}", T::TypeName, text,
                                   keyName, RefEnumInfo<K>::Name);
            }
            key = *parsed;
        } else {
            static_assert(std::is_same_v<K, std::string>, "row keys are int, an enumeration or string");
            key = std::string(text);
        }
        row->LoadByLine(_value, _line);
        RefBase::lineValue = nullptr;
        table.Set(std::move(key), std::move(row));
        return std::nullopt;
    }

    // A row type's resource name: its type name without the leading "Ref", in lower case.
    static std::string RefShortName(std::string_view typeName);
};
