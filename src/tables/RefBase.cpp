// The typed column getters of table rows and the table error message.
#include "tables/RefBase.hpp"

#include "tables/TableText.hpp"

// Makes the row current for the getters below. They read it through lineValue, which all row types
// share, so an overriding LoadByLine must call this before its first getter. Only the pointer is
// kept: the row has to stay alive while columns are read.
void RefBase::LoadByLine(const D2Row& _value, int _line) {
    lineValue = &_value;
    line = _line;
}

int RefBase::GetInt(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        LogFieldError(key, "");
        return 0;
    }
    // Text that does not parse gives 0 with no message from here; only a missing column is
    // reported.
    return TableText::ParseInt(*value).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        LogFieldError(key, "");
        return 0.0f;
    }
    return TableText::ParseFloat(*value).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        LogFieldError(key, "");
        return false;
    }
    // An empty cell counts as false and must not reach the error log below.
    if (value->empty()) {
        return false;
    }
    auto parsed = TableText::ParseBool(*value);
    if (!parsed) {
        LogFieldError(key, *value);
        return false;
    }
    return *parsed;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* value = Find(key);
    if (!value) {
        LogFieldError(key, "");
        return {};
    }
    return *value;
}

void RefBase::LogFieldError(std::string_view key, std::string_view value) const {
    platform::Log::Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", GetTypeName(), line, key, value);
}
