// The typed column getters of table rows and the table error message.
#include "tables/RefBase.hpp"

#include "tables/TableText.hpp"

// Hands the typed getters their row: LoadByLine keeps only a pointer, so _value must stay alive
// while columns are read, plus the number that LogFieldError prints. The getters find their column
// through that pointer and clear usable when they fall back; nothing here sets it to true again.
void RefBase::LoadByLine(const D2Row& _value, int _line) {
    lineValue = &_value;
    line = _line;
}

int RefBase::GetInt(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        usable = false;
        LogFieldError(key, "");
        return 0;
    }
    std::optional<int> parsed = TableText::ParseInt(*value);
    // The && keeps an earlier failure: after one bad column, a later one that parses still leaves
    // usable false.
    usable = usable && parsed.has_value();
    return parsed.value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        usable = false;
        LogFieldError(key, "");
        return 0.0f;
    }
    std::optional<float> parsed = TableText::ParseFloat(*value);
    usable = usable && parsed.has_value();
    return parsed.value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        usable = false;
        LogFieldError(key, "");
        return false;
    }
    // Tested before ParseBool so that an empty cell never reaches the error log below.
    if (value->empty()) {
        usable = false;
        return false;
    }
    auto parsed = TableText::ParseBool(*value);
    if (!parsed) {
        usable = false;
        LogFieldError(key, *value);
        return false;
    }
    return *parsed;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        usable = false;
        LogFieldError(key, "");
        return {};
    }
    // An empty text is returned as it is, yet makes the row unusable.
    usable = usable && !value->empty();
    return *value;
}

void RefBase::LogFieldError(std::string_view key, std::string_view value) const {
    platform::Log::Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", GetTypeName(), line, key, value);
}
