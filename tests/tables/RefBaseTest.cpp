// Typed column getters: parsed values, silent fall-backs and the table error messages.
#include "platform/core/Log.hpp"
#include "tables/RefBase.hpp"
#include "tables/RefShop.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Smallest row type that can be read from. The using declarations make the getters callable from
// the tests, and TypeName is the name the messages quote.
struct RefProbe : RefBase {
    static constexpr std::string_view TypeName = "RefProbe";
    std::string_view GetTypeName() const override { return TypeName; }
    using RefBase::GetBool;
    using RefBase::GetEnum;
    using RefBase::GetFloat;
    using RefBase::GetInt;
    using RefBase::GetString;
};

// Message for an absent column: the 7 matches the line Load passes, and nothing follows the colon
// and space because there is no value to quote.
const char* const kMissingV = "表\"RefProbe\"：第7行第V列数据填写错误: ";

// Reads column "V" of a one-column row holding value, or of a row without that column.
class RefBaseGetters : public ::testing::Test {
protected:
    // Without a value the only column is called "Other", so looking up V fails. An empty string
    // keeps column V with nothing in it, and the getters treat these two cases differently.
    void Load(std::optional<std::string> value) {
        auto fields = std::make_shared<D2Fields>(D2Fields{value ? "V" : "Other"});
        m_row = D2Row(fields, {value.value_or("")});
        // Leaves lineValue set after it returns, which is what lets the tests call the getters
        // directly. The row is a member so that it outlives those calls.
        m_probe.LoadByLine(m_row, 7);
    }
    // lineValue is static, so it is cleared before m_row is destroyed with the fixture.
    void TearDown() override { RefBase::lineValue = nullptr; }

    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (const auto& entry : m_capture.Entries()) {
            lines.push_back(entry.text);
        }
        return lines;
    }

    RefProbe m_probe;
    D2Row m_row;
    platform::LogCapture m_capture;
};

// One input with the value and the exact messages expected; an empty log list asserts silence.
template <typename T>
struct GetterCase {
    std::optional<std::string> value;  // nothing: the column is missing
    T expected;
    std::vector<std::string> logs;
};

TEST_F(RefBaseGetters, Int) {
    // Text that is not a whole int gives 0 without a message. 2147483648 is one above INT_MAX and
    // also gives 0 rather than being clamped, and "1,000" is refused although the float getter
    // accepts grouping.
    const GetterCase<int> cases[] = {
        {"12", 12, {}},
        {"-7", -7, {}},
        {"+5", 5, {}},
        {"2147483647", INT_MAX, {}},
        {"-2147483648", INT_MIN, {}},
        {"2147483648", 0, {}},
        {"abc", 0, {}},
        {"1.5", 0, {}},
        {"1,000", 0, {}},
        {"+-1", 0, {}},
        {"0x10", 0, {}},
        {"", 0, {}},
        {std::nullopt, 0, {kMissingV}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<missing>"));
        // Messages of the previous case must go before Load, or they would be counted against this
        // one.
        m_capture.Clear();
        Load(c.value);
        EXPECT_EQ(m_probe.GetInt("V"), c.expected);
        EXPECT_EQ(Logged(), c.logs);
    }
}

TEST_F(RefBaseGetters, Float) {
    // Commas before the decimal point are dropped, so "1,5" reads as 15, while one after it makes
    // "1.5,0" invalid. 1e39 is beyond the float range and gives 0, not infinity. The expected
    // numbers are exact in binary, so plain equality works.
    const GetterCase<float> cases[] = {
        {"1.5", 1.5f, {}},
        {"-2.25e1", -22.5f, {}},
        {"+.5", 0.5f, {}},
        {"7", 7.0f, {}},
        // The invariant culture: ',' groups thousands and never stands for the decimal point.
        {"1,234.5", 1234.5f, {}},
        {"1,5", 15.0f, {}},
        {"1.5,0", 0.0f, {}},
        {"1e39", 0.0f, {}},
        {"1.5.2", 0.0f, {}},
        {"abc", 0.0f, {}},
        {"", 0.0f, {}},
        {std::nullopt, 0.0f, {kMissingV}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<missing>"));
        m_capture.Clear();
        Load(c.value);
        EXPECT_EQ(m_probe.GetFloat("V"), c.expected);
        EXPECT_EQ(Logged(), c.logs);
    }
}

TEST_F(RefBaseGetters, Bool) {
    // Only the words true and false count, in any case. An empty cell is quietly false, but "yes"
    // and "1" are reported with the value quoted.
    const GetterCase<bool> cases[] = {
        {"true", true, {}},
        {"TRUE", true, {}},
        {"False", false, {}},
        {"", false, {}},
        {"yes", false, {"表\"RefProbe\"：第7行第V列数据填写错误: yes"}},
        {"1", false, {"表\"RefProbe\"：第7行第V列数据填写错误: 1"}},
        {std::nullopt, false, {kMissingV}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<missing>"));
        m_capture.Clear();
        Load(c.value);
        EXPECT_EQ(m_probe.GetBool("V"), c.expected);
        EXPECT_EQ(Logged(), c.logs);
    }
}

TEST_F(RefBaseGetters, String) {
    // An empty cell and a missing column both give an empty string; only the message tells them
    // apart.
    const GetterCase<std::string> cases[] = {
        {"Kiwi", "Kiwi", {}},
        {"果盘", "果盘", {}},
        {"", "", {}},
        {std::nullopt, "", {kMissingV}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<missing>"));
        m_capture.Clear();
        Load(c.value);
        EXPECT_EQ(m_probe.GetString("V"), c.expected);
        EXPECT_EQ(Logged(), c.logs);
    }
}

TEST_F(RefBaseGetters, Enum) {
    // Names match in any case, and a number such as "2" is not taken as an enum value. A missing
    // column logs twice, first for the column and then for the empty name, whereas a present empty
    // cell is silent.
    const GetterCase<UnLockType> cases[] = {
        {"Gold", UnLockType::Gold, {}},
        {"gold", UnLockType::Gold, {}},
        {"TASK", UnLockType::Task, {}},
        {"", UnLockType::None, {}},
        {"Silver", UnLockType::None, {"字段名V:填写错误 UnLockType枚举不存在Silver这个值, 将返回一个默认值"}},
        {"2", UnLockType::None, {"字段名V:填写错误 UnLockType枚举不存在2这个值, 将返回一个默认值"}},
        {std::nullopt,
         UnLockType::None,
         {kMissingV, "字段名V:填写错误 UnLockType枚举不存在这个值, 将返回一个默认值"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<missing>"));
        m_capture.Clear();
        Load(c.value);
        EXPECT_EQ(m_probe.GetEnum<UnLockType>("V"), c.expected);
        EXPECT_EQ(Logged(), c.logs);
    }
}

TEST_F(RefBaseGetters, NoRowBeingReadCountsAsMissing) {
    RefBase::lineValue = nullptr;
    // Load is not called here, so the line number in the expected message is set by hand.
    m_probe.line = 7;
    EXPECT_EQ(m_probe.GetInt("V"), 0);
    EXPECT_EQ(Logged(), std::vector<std::string>{kMissingV});
}

// A machine whose locale writes "1,5" for one and a half must still read tables the same way.
struct CommaDecimal : std::numpunct<char> {
    // A reader that followed this locale would take "1,5" as 1.5 instead of 15.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST_F(RefBaseGetters, NumbersIgnoreTheMachineLocale) {
    // The new locale owns the facet and deletes it. The call returns the locale it replaces, kept
    // for putting back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Load("1.5");
    const float oneAndHalf = m_probe.GetFloat("V");
    Load("1,5");
    const float fifteen = m_probe.GetFloat("V");
    // Both numbers are read before this and checked after it, so the checks and later tests run
    // under the previous locale.
    std::locale::global(previous);
    EXPECT_EQ(oneAndHalf, 1.5f);
    EXPECT_EQ(fifteen, 15.0f);
}

}  // namespace
