// Language rows: column choice per language, line breaks and "{0}" formatting.
#include "tables/RefLanguage.hpp"

#include "frame/LanguageMgr.hpp"
#include "platform/core/Log.hpp"

#include <fmt/args.h>
#include <fmt/format.h>

void RefLanguage::LoadByLine(const D2Row& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
}

const std::string& RefLanguage::TextOf(int languageCode) const {
    switch (languageCode) {
        case French:
            return FR;
        case German:
            return DE;
        case Indonesian:
            return ID;
        case Italian:
            return IT;
        case Japanese:
            return JA;
        case Korean:
            return KO;
        case Portuguese:
            return PT;
        case Russian:
            return RU;
        case Spanish:
            return ES;
        case Thai:
            return TH;
        case Turkish:
            return TR;
        case Vietnamese:
            return VI;
        case ChineseSimplified:
            return CN;
        case ChineseTraditional:
            return ZH_TW;
        default:
            return Key;
    }
}

std::string RefLanguage::GetValue(std::string_view _key, int languageCode) {
    if (_key.empty()) {
        return {};
    }
    const auto* row = cacheMap.Find(_key);
    if (!row) {
        return std::string(_key);
    }
    const std::string& chosen = (*row)->TextOf(languageCode);
    std::string text;
    text.reserve(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] == '\\' && i + 1 < chosen.size() && chosen[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(chosen[i]);
        }
    }
    if (text.empty()) {
        return std::string(_key);
    }
    return text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj,
                                       int languageCode) {
    std::string text = GetValue(_key, languageCode);
    if (_obj.empty()) {
        return text;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& arg : _obj) {
        args.push_back(arg);
    }
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& error) {
        platform::Log::Error("RefLanguage GetValueParam format failed, key:{0}, text:{1}, error:{2}", _key,
                             text, error.what());
        return text;
    }
}

std::string RefLanguage::GetValue(std::string_view _key) {
    return GetValue(_key, LanguageMgr::Instance().CurLang());
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj) {
    return GetValueParam(_key, _obj, LanguageMgr::Instance().CurLang());
}
