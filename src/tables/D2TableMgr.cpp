// The table text parser: line counting, field line, row building and the malformed-line messages.
#include "tables/D2TableMgr.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

// Splits at every tab; "a\t\tb" gives three parts, a text without tabs gives one.
void SplitTabs(std::string_view line, std::vector<std::string_view>& parts) {
    parts.clear();
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

D2Table D2TableMgr::LoadTable(std::string_view tableName, const std::optional<std::string>& tableText,
                              int fieldLine, int contentLine) {
    if (!tableText) {
        return {};
    }
    return LoadTableByText(tableName, *tableText, fieldLine, contentLine);
}

D2Table D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                    int contentLine) {
    D2Table result;
    // One row per line at most; the cap keeps a text of blank lines from reserving a huge table.
    const size_t lineCount = static_cast<size_t>(std::count(tableText.begin(), tableText.end(), '\n')) + 1;
    result.Reserve(std::min<size_t>(lineCount, 1u << 16));
    // Unique field names, and for every column of the field line the slot its value goes to (a name
    // that occurs twice shares one slot, so the later column wins).
    std::shared_ptr<D2Fields> fields;
    std::vector<size_t> columnSlot;
    std::vector<std::string_view> parts;

    int n = 0;
    size_t position = 0;
    while (position < tableText.size()) {
        size_t end = tableText.find('\n', position);
        if (end == std::string_view::npos) {
            end = tableText.size();
        }
        const std::string_view line = tableText.substr(position, end - position);
        position = end + 1;
        if (line.empty()) {
            continue;  // dropped before counting
        }
        ++n;
        if (TableText::Trim(line).empty()) {
            continue;  // counted, but holds nothing
        }
        if (n == fieldLine) {
            SplitTabs(line, parts);
            if (parts.empty()) {
                platform::Log::Error("ParseTable fieldCnt <= 0, name:{0}", tableName);
                return result;
            }
            fields = std::make_shared<D2Fields>();
            columnSlot.clear();
            for (std::string_view part : parts) {
                const std::string_view name = TableText::Trim(part);
                size_t slot = 0;
                while (slot < fields->size() && (*fields)[slot] != name) {
                    ++slot;
                }
                if (slot == fields->size()) {
                    fields->emplace_back(name);
                }
                columnSlot.push_back(slot);
            }
        } else if (n >= contentLine) {
            if (!fields) {
                platform::Log::Error("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine,
                                     tableName);
                return result;
            }
            SplitTabs(line, parts);
            if (parts.size() < 2 && parts.size() < columnSlot.size()) {
                platform::Log::Error("这是一个空行,表:{0} , 行:{1}", tableName, n);
                continue;
            }
            if (result.Contains(parts[0])) {
                platform::Log::Error(
                    "ParseTable add row failed, key already present, name:{0}, key:{1}, line:{2}", tableName,
                    parts[0], n);
                continue;
            }
            std::vector<std::string> values(fields->size());
            const size_t given = std::min(parts.size(), columnSlot.size());
            for (size_t i = 0; i < columnSlot.size(); ++i) {
                if (i < given) {
                    values[columnSlot[i]].assign(TableText::Trim(parts[i]));
                } else {
                    values[columnSlot[i]].clear();
                }
            }
            result.TryAdd(std::string(parts[0]), D2Row(fields, std::move(values)));
        }
    }
    return result;
}

std::string D2TableMgr::RefShortName(std::string_view typeName) {
    assert(typeName.size() > 3 && "row type names start with \"Ref\"");
    std::string name(typeName.substr(3));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}
