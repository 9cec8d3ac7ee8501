// LangProxy on template texts and on texts set by code: which key it takes, how it follows a language
// change with its arguments, and that a freed proxy stops listening.
#include "frame/LangProxy.hpp"

#include "FrameFixture.hpp"
#include "LanguageTestRows.hpp"
#include "frame/LanguageMgr.hpp"
#include "frame/Send.hpp"
#include "frame/Util.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiComponents.hpp"

#include <memory>
#include <string>

namespace {

// Puts LangProxy components on text objects, through a template or through Util, then switches the
// language and reads the shown text back. A switch reaches a proxy through the LangChange list in
// Send's broadcast table, and the tests use the length of that list to see who listens. Both
// component kinds must be registered before a template is parsed, and the language rows must be
// loaded before a text is looked up.
class LanguageProxyTest : public FrameFixture {
protected:
    LanguageProxyTest() {
        platform::RegisterUiComponents(registry);
        RegisterLangProxy(registry);
        // Code 10 shows the key text itself, so each test starts with labels that read like their
        // keys.
        LanguageMgr::Instance().SetCurLang(10);
    }
    ~LanguageProxyTest() override { LanguageMgr::Instance().SetCurLang(10); }

    // A text object from a template; proxyFields empty for none.
    platform::Text& Label(const std::string& shown, const std::string& proxyFields) {
        // The pieces are joined into JSON without escaping. proxyFields lands right after
        // "LangProxy", so it must start with a comma: `, "key": "Hello"` gives {"type":
        // "LangProxy", "key": "Hello"}.
        std::string text = R"({"name": "Label", "rect": {}, "components": [{"type": "Text", "text": ")" +
                           shown + R"("}, {"type": "LangProxy")" + proxyFields + "}]}";
        m_templates.push_back(platform::Template::Parse(text, "test/Label.json", registry));
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // method must return a reference.
        EXPECT_NE(m_templates.back(), nullptr);
        platform::GameObject* object = scene.Instantiate(*m_templates.back());
        return *object->GetComponent<platform::Text>();
    }
    static size_t Listeners() {
        // There may be no list for LangChange yet, which counts as no listeners.
        auto* list = Send::Instance().broadcastTable.Find(SendType::LangChange);
        return list != nullptr ? list->size() : 0;
    }

    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
    LanguageTestRows m_rows;
    platform::ComponentRegistry registry;
    std::vector<std::unique_ptr<platform::Template>> m_templates;
};

TEST_F(LanguageProxyTest, ATemplateKeyIsShownInTheCurrentLanguageAndFollowsChanges) {
    platform::Text& keyed = Label("placeholder", R"(, "key": "Hello")");
    platform::Text& unkeyed = Label("Hello", "");
    // "placeholder" is already gone before any switch: the key is looked up when the object is
    // created.
    EXPECT_EQ(keyed.GetText(), "Hello");
    EXPECT_EQ(unkeyed.GetText(), "Hello");
    EXPECT_EQ(unkeyed.gameObject().GetComponent<LangProxy>()->langKey, "Hello")
        << "the shown text is the key";

    // Code 16 has no column, so after "CN" the text goes back to "Hello". That works only if the
    // proxy looks up its kept key and not the text on screen.
    const std::pair<int, const char*> languages[] = {{15, "DE"}, {40, "CN"}, {16, "Hello"}, {10, "Hello"}};
    for (const auto& [code, text] : languages) {
        LanguageMgr::Instance().SwitchLanguage(code);
        EXPECT_EQ(keyed.GetText(), text) << code;
        EXPECT_EQ(unkeyed.GetText(), text) << code;
    }
}

TEST_F(LanguageProxyTest, KeysAndArgumentsSetByCodeReplaceTheTemplatesAndSurviveAChange) {
    platform::Text& label = Label("placeholder", R"(, "key": "Hello")");
    // The label already has a proxy from its template; this call gives that one a new key and
    // arguments, and the count of 1 below shows that no second proxy is added.
    Util::SetTextFormat(&label, "Win {0}", {"5"});
    EXPECT_EQ(label.GetText(), "Win 5");
    LangProxy* proxy = label.gameObject().GetComponent<LangProxy>();
    EXPECT_TRUE(proxy->isDynamic);
    EXPECT_EQ(proxy->langKey, "Win {0}");

    LanguageMgr::Instance().SwitchLanguage(40);
    EXPECT_EQ(label.GetText(), "赢了5金币");
    LanguageMgr::Instance().SwitchLanguage(15);
    // The argument is filled in anew on each change, wherever the text wants it: "{0} gewonnen"
    // puts the 5 first.
    EXPECT_EQ(label.GetText(), "5 gewonnen");

    Util::SetText(&label, "Hello");
    // The language is still 15 from the last switch, so the new key shows its German text at once.
    EXPECT_EQ(label.GetText(), "DE");
    EXPECT_FALSE(proxy->langValue.has_value()) << "a plain key drops the old arguments";
    EXPECT_EQ(label.gameObject().GetComponents<LangProxy>().size(), 1u);

    // A text a proxy was added to by code is linked the same way.
    platform::GameObject& plain = scene.CreateObject("Plain");
    platform::Text& bare = plain.AddComponent<platform::Text>();
    Util::SetText(&bare, "Hello");
    LanguageMgr::Instance().SwitchLanguage(41);
    EXPECT_EQ(bare.GetText(), "ZH_TW");
}

TEST_F(LanguageProxyTest, AProxyWithoutTextDoesNothingAndAFreedProxyStopsListening) {
    // The listener table is shared by the whole process, so the test compares with a starting
    // count instead of expecting zero.
    size_t before = Listeners();
    platform::GameObject& loose = scene.CreateObject("Loose");
    loose.AddComponent<LangProxy>();
    EXPECT_EQ(Listeners(), before) << "no text control: it does not listen";

    platform::Text& label = Label("Hello", "");
    EXPECT_EQ(Listeners(), before + 1);
    scene.Destroy(&label.gameObject());
    // Destroy alone is not enough for the count: a frame has to run before the destroyed object is
    // gone. The label reference must not be used after it.
    Frames(1);
    EXPECT_EQ(Listeners(), before);
    // Nothing is expected here except that it runs: an entry left in the list would make this
    // broadcast call a freed proxy.
    LanguageMgr::Instance().SwitchLanguage(15);
}

}  // namespace
