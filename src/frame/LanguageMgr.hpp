// LanguageMgr: the display language: chosen at start-up (the stored choice, else the system language),
// stored in the preferences and announced on the bus when it changes.
#pragma once

#include "frame/Singleton.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Language codes are the platform's system-language numbers (English 10, simplified Chinese 40, ...);
// the preference "CurLanguage" holds the current one. Main thread only.
class LanguageMgr : public Singleton<LanguageMgr> {
public:
    // The platform's number for plain "Chinese", which the game shows as simplified Chinese.
    static constexpr int Chinese = 6;
    // The platform's number for a language it cannot name.
    static constexpr int Unknown = 42;

    // Code -> display name of every language the game has texts for (filled by Init).
    std::map<int, std::string> languageDic;

    // Fills languageDic; takes the stored "CurLanguage" as it is (no check) or, on a first start, the
    // system language (plain Chinese becomes 40, a language the game lacks becomes 10); then sets CurLang,
    // which stores it and sends LangChange.
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    [[nodiscard]] int CurLang() const { return curLang; }
    // Stores the code in "CurLanguage" and sends LangChange (empty payload), even when it is unchanged.
    void SetCurLang(int value);
    void SwitchLanguage(int language) { SetCurLang(language); }

    // The platform's system language as a code. By default it reads the locale environment
    // (SystemLanguageFromLocale of PlatformLocale); tests put their own function here.
    std::function<int()> systemLanguage = [] { return SystemLanguageFromLocale(PlatformLocale()); };

    // The locale the user's environment names for messages: LC_ALL, else LC_MESSAGES, else LANG (the
    // first that is set and not empty); "" when none is.
    [[nodiscard]] static std::string PlatformLocale();
    // A POSIX locale name ("zh_CN.UTF-8", "de_DE@euro", "pt_BR", "C") as a system-language code:
    // "zh" with CN/SG (or the Hans script) is 40, with TW/HK/MO (or Hant) 41, plain "zh" is 6; "C",
    // "POSIX", "" and unknown languages are Unknown.
    [[nodiscard]] static int SystemLanguageFromLocale(std::string_view locale);

private:
    friend class Singleton<LanguageMgr>;
    LanguageMgr() = default;

    int curLang = 10;
};
