// LanguageMgr: the start-up choice of language, its storage, and the locale-to-code mapping.
#include "frame/LanguageMgr.hpp"

#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Picks the display language at start-up, stores it and announces it. Init takes the stored code
// or else derives one from the system locale, and both ways end in SetCurLang, which is also the
// door for later changes. The locale path goes from the environment variables through
// SystemLanguageFromLocale to a number, which Init then narrows to the languages in languageDic.
constexpr std::string_view kCurLanguageKey = "CurLanguage";
constexpr int kEnglish = 10;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;

// ISO 639-1 language codes (and the old aliases some systems still use) -> system-language numbers.
constexpr std::array<std::pair<std::string_view, int>, 47> kLanguageCodes{{
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},
    {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21},
    {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32},
    {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
}};

// Changes ASCII letters only and leaves other bytes alone, so the result does not depend on the
// process's C locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The Chinese variant named by the rest of a locale after "zh" (territory and script, any case).
int ChineseVariant(std::string_view rest) {
    std::string lowered = Lower(rest);
    for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
        if (lowered.find(traditional) != std::string::npos) {
            return kChineseTraditional;
        }
    }
    for (std::string_view simplified : {"cn", "sg", "hans"}) {
        if (lowered.find(simplified) != std::string::npos) {
            return kChineseSimplified;
        }
    }
    return LanguageMgr::Chinese;
}

}  // namespace

void LanguageMgr::Init() {
    // Each language as its speakers write its name, capitalised as a label.
    languageDic = {
        {10, "English"},   {40, "简体中文"},         {41, "繁體中文"}, {15, "Deutsch"}, {34, "Español"},
        {14, "Français"},  {20, "Bahasa Indonesia"}, {21, "Italiano"}, {22, "日本語"},  {23, "한국어"},
        {28, "Português"}, {30, "Русский"},          {36, "ไทย"},      {37, "Türkçe"},  {39, "Tiếng Việt"},
    };
    int language = kEnglish;
    if (LocalSave::HasKey(kCurLanguageKey)) {
        language = LocalSave::GetInt(kCurLanguageKey, kEnglish);
    } else {
        // An empty systemLanguage function counts as Unknown, which is not in languageDic and so
        // ends as English.
        language = systemLanguage ? systemLanguage() : Unknown;
        // Has to come before the lookup below: 6 is not a key of languageDic, so plain Chinese
        // would otherwise become English.
        if (language == Chinese) {
            language = kChineseSimplified;
        }
        // A Polish system gives 27, which has no entry here, so the game starts in 10, English.
        if (languageDic.find(language) == languageDic.end()) {
            language = kEnglish;
        }
    }
    // Also stores a choice made from the system language, so later starts find the key and take
    // the first branch.
    SetCurLang(language);
}

void LanguageMgr::SetCurLang(int value) {
    // Set before the message is sent, so a LangChange handler that asks CurLang gets the new code.
    curLang = value;
    LocalSave::SetInt(kCurLanguageKey, value);
    Send::SendMsg(SendType::LangChange);
}

std::string LanguageMgr::PlatformLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return {};
}

int LanguageMgr::SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write "zh-Hans" or "pt-BR".
    size_t end = locale.find_first_of("_-.@");
    std::string language = Lower(locale.substr(0, end));
    // The npos case needs its own branch because substr throws when it starts past the end; a bare
    // "de" has no rest.
    std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
    if (language == "zh") {
        // The codeset and modifier are cut off so that their letters cannot match a territory:
        // "zh_TW.UTF-8" leaves "_TW", which gives 41.
        return ChineseVariant(rest.substr(0, rest.find_first_of(".@")));
    }
    for (const auto& [code, number] : kLanguageCodes) {
        if (language == code) {
            return number;
        }
    }
    return Unknown;
}
