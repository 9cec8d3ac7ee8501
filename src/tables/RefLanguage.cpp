// Language rows: column choice per language, line breaks and "{0}" formatting.
#include "tables/RefLanguage.hpp"

#include "frame/LanguageMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "tables/TableText.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

#include <fmt/args.h>
#include <fmt/format.h>

// Copies every column into its own field, so the row no longer needs lineValue once this returns.
// An empty cell stays an empty string here; the switch to the key happens at look-up, in
// WriteValue.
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
        // English has no case of its own: code 10 lands here and gets the key, as does any code
        // not listed above.
        default:
            return Key;
    }
}

// The output is cleared before the key is read, so _key must not be a view into out.
void RefLanguage::WriteValue(std::string& out, std::string_view _key, int languageCode) {
    out.clear();
    if (_key.empty()) {
        return;
    }
    const auto* row = cacheMap.Find(_key);
    if (!row) {
        out.assign(_key);
        return;
    }
    const std::string& chosen = (*row)->TextOf(languageCode);
    // The result is never longer than the chosen text, because two characters may become one but
    // never the reverse. One reservation is therefore enough.
    out.reserve(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        // The four characters a, backslash, n, b come out as three, with a line break in the
        // middle. The length test keeps a backslash at the very end from reading past the text; it
        // is copied as it is.
        if (chosen[i] == '\\' && i + 1 < chosen.size() && chosen[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(chosen[i]);
        }
    }
    // Each pass of the loop adds one character, so out is empty only when the language's cell was
    // empty. The key is then copied as it stands, without the line-break conversion.
    if (out.empty()) {
        out.assign(_key);
    }
}

std::string RefLanguage::GetValue(std::string_view _key, int languageCode) {
    std::string text;
    WriteValue(text, _key, languageCode);
    return text;
}

namespace {

// Appends text formatted with args to out. Up to four arguments go to the formatter from the stack; more
// through a dynamic list, which allocates.
void AppendFormatted(std::string& out, std::string_view text, std::span<const std::string> args) {
    auto to = std::back_inserter(out);
    // The number of arguments given to make_format_args is fixed at compile time, hence one case
    // per count. It holds references to the strings, which must stay alive until the call returns.
    switch (args.size()) {
        case 1:
            fmt::vformat_to(to, text, fmt::make_format_args(args[0]));
            return;
        case 2:
            fmt::vformat_to(to, text, fmt::make_format_args(args[0], args[1]));
            return;
        case 3:
            fmt::vformat_to(to, text, fmt::make_format_args(args[0], args[1], args[2]));
            return;
        case 4:
            fmt::vformat_to(to, text, fmt::make_format_args(args[0], args[1], args[2], args[3]));
            return;
        default: {
            fmt::dynamic_format_arg_store<fmt::format_context> store;
            for (const std::string& arg : args) {
                // The reference wrapper makes the store point at the caller's string; a plain
                // string would be copied into it.
                store.push_back(std::cref(arg));
            }
            fmt::vformat_to(to, text, store);
        }
    }
}

}  // namespace

void RefLanguage::WriteValueParam(std::string& out, std::string_view _key, std::span<const std::string> _obj,
                                  int languageCode) {
    // The unformatted text, kept between calls for its storage.
    thread_local std::string text;
    WriteValue(text, _key, languageCode);
    out.clear();
    // Without arguments the text never goes through the formatter, so braces in it are shown
    // literally and cannot raise a format error.
    if (_obj.empty()) {
        out.append(text);
        return;
    }
    try {
        AppendFormatted(out, text, _obj);
    } catch (const fmt::format_error& error) {
        platform::Log::Error("RefLanguage GetValueParam format failed, key:{0}, text:{1}, error:{2}", _key,
                             text, error.what());
        // The formatter may have appended part of the result before it threw. For example, "{0} of
        // {1}" with a single argument fails only at the second placeholder. Assigning replaces
        // whatever was written so far.
        out.assign(text);
    }
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj,
                                       int languageCode) {
    std::string text;
    WriteValueParam(text, _key, _obj, languageCode);
    return text;
}

namespace {

// Whether the current language's text of key can be shown: it is the key itself, or every letter of it
// has a font. The first text of a language that cannot be drawn is logged.
bool Drawable(std::string_view key, std::string_view text, int languageCode) {
    // The comparison comes first so that English texts and missing translations skip the font
    // check; the key is also what the callers would fall back to.
    if (text == key || platform::FontMetrics::Current().CanDrawAll(text)) {
        return true;
    }
    static std::set<int> warned;
    // Inserting succeeds only the first time a language code is seen, which limits the warning to
    // one per language for the life of the program.
    if (warned.insert(languageCode).second) {
        platform::Log::Warning(
            "language {0}: no installed font draws the text of \"{1}\"; such texts show in English",
            languageCode, key);
    }
    return false;
}

// The placeholders ("{0}", "{1}", ...) a text uses.
std::set<std::string> Placeholders(std::string_view text) {
    // A set makes order and repetition irrelevant: "{1} of {0}" and "{0}, {1}, {0}" both give
    // "{0}" and "{1}". The whole text between the braces counts, so "{0}" and "{0:>5}" are
    // different entries.
    std::set<std::string> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        // With no closing brace after this point, no later opening brace can be complete either.
        if (close == std::string_view::npos) {
            break;
        }
        found.emplace(text.substr(open, close - open + 1));
    }
    return found;
}

}  // namespace

std::string RefLanguage::GetValue(std::string_view _key) {
    const int language = LanguageMgr::Instance().CurLang();
    std::string text = GetValue(_key, language);
    // The text is compared with the key after line breaks were converted, and the fallback returns
    // the key exactly as the caller passed it.
    return Drawable(_key, text, language) ? text : std::string(_key);
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj) {
    std::string text;
    GetValueParam(text, _key, _obj);
    return text;
}

void RefLanguage::GetValueParam(std::string& out, std::string_view _key, std::span<const std::string> _obj) {
    const int language = LanguageMgr::Instance().CurLang();
    // The text before formatting, kept between calls for its storage.
    thread_local std::string probe;
    WriteValue(probe, _key, language);
    // The font check looks at the text before its arguments are filled in. Passing English makes
    // WriteValueParam look the row up again and format the key column, so the arguments still
    // appear in the fallback.
    WriteValueParam(out, _key, _obj, Drawable(_key, probe, language) ? language : English);
}

const std::vector<std::string_view>& RefLanguage::Columns() {
    static const std::vector<std::string_view> columns = {"Key", "CN", "DE", "ES", "FR", "ID", "IT",   "JA",
                                                          "KO",  "PT", "RU", "TH", "TR", "VI", "ZH_TW"};
    return columns;
}

void RefLanguage::CheckText(std::string_view text) {
    std::vector<std::string_view> header;
    int line = 0;
    size_t position = 0;
    // A text ending in a line break gives one last empty row, which is skipped. After the final
    // row, position is one past the size and the loop ends: for "a", newline, "b" it goes 0, 2, 4.
    while (position <= text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view row = text.substr(position, end - position);
        position = end + 1;
        // Removing the carriage return first lets a blank line with Windows line ends count as
        // empty.
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
        if (row.empty()) {
            continue;  // the loader drops empty lines before counting
        }
        ++line;
        std::vector<std::string_view> cells;
        // A row with n tabs gives n + 1 cells, so a tab at the end adds an empty last cell.
        for (size_t from = 0;;) {
            size_t tab = row.find('\t', from);
            cells.push_back(TableText::Trim(
                row.substr(from, tab == std::string_view::npos ? row.size() - from : tab - from)));
            if (tab == std::string_view::npos) {
                break;
            }
            from = tab + 1;
        }
        if (line == 1) {
            continue;  // free text
        }
        if (line == 2) {
            // The cells are views into the checked text, so the header stays valid after this
            // row's list is gone.
            header = cells;
            for (std::string_view column : Columns()) {
                if (std::find(header.begin(), header.end(), column) == header.end()) {
                    platform::Log::Error(
                        "language table line 2: column {0} is missing; its texts show in English", column);
                }
            }
            for (std::string_view column : header) {
                if (std::find(Columns().begin(), Columns().end(), column) == Columns().end()) {
                    platform::Log::Error("language table line 2: unknown column \"{0}\" is ignored", column);
                }
            }
            continue;
        }
        // The first cell is taken as the key, so the key column has to come first in the table.
        if (cells.empty() || cells[0].empty()) {
            platform::Log::Error("language table line {0}: no key; the row is skipped", line);
            continue;
        }
        if (cells.size() < header.size()) {
            platform::Log::Error(
                "language table line {0}: \"{1}\" has {2} of {3} cells; the missing ones show in English",
                line, cells[0], cells.size(), header.size());
        }
        const std::set<std::string> wanted = Placeholders(cells[0]);
        // Starts after the key and stops at the shorter of row and header, since a cell beyond the
        // header has no column name to report. Empty cells are passed over because they show the
        // key. With the key "{0} left", a cell holding "{1}" is reported.
        for (size_t i = 1; i < cells.size() && i < header.size(); ++i) {
            if (!cells[i].empty() && Placeholders(cells[i]) != wanted) {
                platform::Log::Error(
                    "language table line {0}: the {1} text of \"{2}\" does not use the key's placeholders",
                    line, header[i], cells[0]);
            }
        }
    }
}
