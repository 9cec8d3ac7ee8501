// Row type of the table "language": one text key and its text per language.
#pragma once

#include "tables/D2TableMgr.hpp"
#include "tables/RefBase.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class RefLanguage : public RefBase {
public:
    static constexpr std::string_view TypeName = "RefLanguage";
    static RefCache<std::string, RefLanguage> cacheMap;

    // Language codes (the platform's system-language numbers) that have a column of their own.
    static constexpr int English = 10;
    static constexpr int ChineseSimplified = 40;
    static constexpr int ChineseTraditional = 41;
    static constexpr int German = 15;
    static constexpr int Spanish = 34;
    static constexpr int French = 14;
    static constexpr int Indonesian = 20;
    static constexpr int Italian = 21;
    static constexpr int Japanese = 22;
    static constexpr int Korean = 23;
    static constexpr int Portuguese = 28;
    static constexpr int Russian = 30;
    static constexpr int Thai = 36;
    static constexpr int Turkish = 37;
    static constexpr int Vietnamese = 39;

    // The key doubles as the English text.
    std::string Key;
    std::string CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;

    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const D2Row& _value, int _line) override;
    std::string_view GetTypeName() const override { return TypeName; }

    // The text of _key in the language: "" for an empty key, _key itself when no row has it or the
    // language's text is empty. A backslash followed by 'n' in the text becomes a line break. Languages
    // without a column (English included) show the key column.
    static std::string GetValue(std::string_view _key, int languageCode);
    // GetValue, then formatted with the arguments ("{0}", "{1}", ... placeholders) when there are any.
    // A text that does not fit its arguments is logged and returned unformatted.
    static std::string GetValueParam(std::string_view _key, const std::vector<std::string>& _obj,
                                     int languageCode);
    // The same in the current language (LanguageMgr's CurLang). A text with a letter no installed font
    // can draw shows the key (the English text) instead, never empty boxes; that is logged once per
    // language.
    static std::string GetValue(std::string_view _key);
    static std::string GetValueParam(std::string_view _key, const std::vector<std::string>& _obj);
    // The current language's GetValueParam written over out, whose storage is reused: a label that is
    // refreshed every second (with up to four arguments) does not allocate once out has grown to fit.
    static void GetValueParam(std::string& out, std::string_view _key, std::span<const std::string> _obj);

    // The columns a language table has, in order.
    static const std::vector<std::string_view>& Columns();
    // Checks a language table's text beyond what the loader reports, logging each problem with its line:
    // a missing or unknown column (line 2), a row without a key, a row with fewer cells than columns, a
    // text whose "{n}" placeholders are not the key's. Nothing is changed: the loader keeps every row it
    // can read (a missing text shows the key).
    static void CheckText(std::string_view text);

private:
    const std::string& TextOf(int languageCode) const;
    // GetValue written over out.
    static void WriteValue(std::string& out, std::string_view _key, int languageCode);
    // GetValueParam written over out.
    static void WriteValueParam(std::string& out, std::string_view _key, std::span<const std::string> _obj,
                                int languageCode);
};

inline RefCache<std::string, RefLanguage> RefLanguage::cacheMap;
