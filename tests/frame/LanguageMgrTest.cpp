// LanguageMgr: the locale-to-code mapping, the first start from the system language, a stored language
// that wins unchecked, and the texts of the chosen column.
#include "frame/LanguageMgr.hpp"

#include "LanguageTestRows.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The callback is a plain function and cannot capture the fixture, so the count is a file-level
// variable that tests reset before the step they measure.
int s_langChanges = 0;
void CountLangChange(BroadcastPayload& objs) {
    EXPECT_TRUE(objs.empty());
    ++s_langChanges;
}

class LanguageMgrTest : public ::testing::Test {
protected:
    LanguageMgrTest() {
        s_langChanges = 0;
        Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(&CountLangChange));
    }
    // LanguageMgr is a singleton, so the system language source and the current language are put
    // back for later tests. This body runs before the members are destroyed, while the preferences
    // and rows still exist.
    ~LanguageMgrTest() override {
        Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(&CountLangChange));
        mgr.systemLanguage = m_savedSystem;
        mgr.SetCurLang(10);
    }

    // Does not clear the preferences, so a second call in one test acts as a restart. The code is
    // captured by value because the manager keeps the function after this call returns.
    void StartWithSystem(int code) {
        mgr.systemLanguage = [code] { return code; };
        mgr.Init();
    }

    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
    LanguageTestRows m_rows;
    LanguageMgr& mgr = LanguageMgr::Instance();
    // Initialised from mgr, so it has to be declared after it; it is filled before any test
    // replaces the function.
    std::function<int()> m_savedSystem = mgr.systemLanguage;
};

// Covers the parts of a locale name: the charset and the "@" modifier are ignored, as is letter
// case (DE_at gives 15), and the region or script splits Chinese into 40 and 41, with bare "zh"
// giving 6. Names that match nothing give 42.
TEST(LanguageLocale, PosixLocaleNamesMapToSystemLanguageCodes) {
    const std::pair<const char*, int> cases[] = {
        {"zh_CN.UTF-8", 40}, {"zh_SG", 40},      {"zh_TW.UTF-8", 41},
        {"zh_HK", 41},       {"zh-Hant", 41},    {"zh", 6},
        {"zh.UTF-8", 6},     {"de_DE@euro", 15}, {"DE_at", 15},
        {"en_US.UTF-8", 10}, {"pt_BR", 28},      {"pl_PL.UTF-8", 27},
        {"el_GR", 16},       {"nb_NO", 26},      {"vi_VN", 39},
        {"C", 42},           {"POSIX", 42},      {"", 42},
        {"xx_YY", 42},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(LanguageMgr::SystemLanguageFromLocale(locale), code) << locale;
    }
}

// Sets the three locale variables for one test and puts them back.
class LocaleEnvironment {
public:
    // An unset variable is saved as nullopt, apart from an empty one, so the destructor can unset
    // it again instead of leaving an empty string.
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            m_saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            Set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
        }
    }
    // Null removes the variable. The last argument of setenv makes it overwrite an existing value,
    // which would otherwise stay.
    static void Set(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> m_saved[3];
};

// The second case shows that an empty LC_ALL counts as not set: the search moves on to LC_MESSAGES
// and gives fr_FR.
TEST(LanguageLocale, TheEnvironmentIsReadLcAllFirstThenLcMessagesThenLang) {
    LocaleEnvironment environment;
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR", "ja_JP", "de_DE.UTF-8"},
        {"", "fr_FR", "ja_JP", "fr_FR"},
        {nullptr, nullptr, "ja_JP", "ja_JP"},
        {nullptr, nullptr, nullptr, ""},
    };
    // Each case sets or removes all three variables, so nothing carries over from the case before
    // or from the shell.
    for (const Case& c : cases) {
        LocaleEnvironment::Set("LC_ALL", c.all);
        LocaleEnvironment::Set("LC_MESSAGES", c.messages);
        LocaleEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(LanguageMgr::PlatformLocale(), c.expected);
    }
}

struct FirstStart {
    int system;
    int chosen;
    const char* hello;  // the text of "Hello" afterwards
};

TEST_F(LanguageMgrTest, AFirstStartTakesTheSystemLanguageAndStoresIt) {
    const FirstStart cases[] = {
        {6, 40, "CN"},      // plain Chinese shows simplified Chinese
        {41, 41, "ZH_TW"},  //
        {15, 15, "DE"},     //
        {27, 10, "Hello"},  // Polish has no texts: English
        {42, 10, "Hello"},  // unknown
    };
    for (const FirstStart& c : cases) {
        SCOPED_TRACE(c.system);
        // Without this the 40 stored by the first case would win in the second, which expects 41.
        LocalSave::DeleteAll();
        s_langChanges = 0;
        StartWithSystem(c.system);
        EXPECT_EQ(mgr.CurLang(), c.chosen);
        EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), c.chosen);
        EXPECT_EQ(s_langChanges, 1);
        // Code 10 has no column in the test rows, so its text is the key itself, "Hello"; the
        // other cases show the name of their column.
        EXPECT_EQ(RefLanguage::GetValue("Hello"), c.hello);
    }
    EXPECT_EQ(mgr.languageDic.size(), 15u);
    EXPECT_EQ(mgr.languageDic.at(40), "简体中文");
    EXPECT_EQ(mgr.languageDic.at(39), "Tiếng Việt");
    // The name of the language, not of its people; capitalised as the other labels.
    EXPECT_EQ(mgr.languageDic.at(23), "한국어");
    EXPECT_EQ(mgr.languageDic.at(37), "Türkçe");
    EXPECT_EQ(mgr.languageDic.at(14), "Français");
}

TEST_F(LanguageMgrTest, AStoredLanguageWinsOverTheSystemAndIsNotChecked) {
    StartWithSystem(6);
    // The first start turned 6 into 40 and stored it, so the 15 given here is not used.
    StartWithSystem(15);
    EXPECT_EQ(mgr.CurLang(), 40) << "the second start keeps the first start's choice";

    // Written past the manager, as a value it would not have chosen itself: the rows have no
    // column for 16, yet it becomes the current language.
    LocalSave::SetInt("CurLanguage", 16);
    StartWithSystem(15);
    EXPECT_EQ(mgr.CurLang(), 16);
    EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello") << "no column: the key text";
    // The argument is filled in even when the key stands in for the text: "Win {0}" becomes "Win
    // 7".
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", {"7"}), "Win 7");
}

TEST_F(LanguageMgrTest, SwitchingStoresAndAnnounces) {
    StartWithSystem(10);
    // The start has already announced once; resetting leaves only the switch to be counted.
    s_langChanges = 0;
    mgr.SwitchLanguage(40);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", -1), 40);
    EXPECT_EQ(s_langChanges, 1);
    EXPECT_EQ(RefLanguage::GetValueParam("Win {0}", {"7"}), "赢了7金币");
}

}  // namespace
