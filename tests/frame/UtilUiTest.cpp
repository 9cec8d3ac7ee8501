// Util's UI setters: keyed texts with their language proxy, formatted texts, dates and abbreviated
// numbers, and sprites on images and sprite renderers, found or missing.
#include "frame/Util.hpp"

#include "FrameFixture.hpp"
#include "frame/LangProxy.hpp"
#include "frame/LanguageMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestSupport.hpp"

#include <chrono>

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Language 10 is set in the constructor body, which runs after the members are built, so the
// scoped preferences are already in place. Each test gets its own folder and preferences.
class UtilUiTest : public FrameFixture {
protected:
    UtilUiTest() { LanguageMgr::Instance().SetCurLang(10); }

    platform::Text& NewText() { return scene.CreateObject("txt").AddComponent<platform::Text>(); }

    testsupport::TempDir m_dir;
    // Must stay declared after m_dir: it is built from that folder's path, and members are
    // destroyed in reverse order, so the preferences go before the folder does.
    platform::ScopedPrefs m_prefs{m_dir.Path()};
};

TEST_F(UtilUiTest, AKeyedTextShowsTheKeyWithoutLanguageRowsAndLinksItsProxy) {
    platform::Text& text = NewText();
    Util::SetText(&text, "Start Game");
    EXPECT_EQ(text.GetText(), "Start Game");
    // This pointer is kept for the whole test. The formatted call below must update the same
    // component, which is why langValue is read through it again and exactly one proxy may exist
    // at the end.
    const LangProxy* proxy = text.gameObject().GetComponent<LangProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->isDynamic);
    EXPECT_EQ(proxy->langKey, "Start Game");
    // langValue is optional: empty for a plain key, and the list of arguments once SetTextFormat
    // has run.
    EXPECT_FALSE(proxy->langValue.has_value());

    Util::SetTextFormat(&text, "{0} of {1}", {"2", "5"});
    EXPECT_EQ(text.GetText(), "2 of 5");
    EXPECT_EQ(proxy->langValue, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(text.gameObject().GetComponents<LangProxy>().size(), 1u);

    // Null controls are ignored.
    Util::SetText(nullptr, "Start Game");
    Util::SetTextFormat(nullptr, "{0}", {"1"});
    // The cast gives the null pointer a static type, so the call resolves for a Text with a
    // number.
    Util::SetText(static_cast<platform::Text*>(nullptr), 12.0);
}

TEST_F(UtilUiTest, DatesAndNumbersAreWrittenAsTheGameShowsThem) {
    platform::Text& text = NewText();
    using namespace std::chrono;
    // Month and day carry no leading zero: 7 March 2024 reads 2024-3-7, not 2024-03-07.
    const std::pair<year_month_day, const char*> dates[] = {
        {year{2024} / March / 7, "2024-3-7"},
        {year{2023} / December / 31, "2023-12-31"},
        {year{1999} / January / 1, "1999-1-1"},
    };
    for (const auto& [date, shown] : dates) {
        Util::SetText(&text, date);
        EXPECT_EQ(text.GetText(), shown);
    }
    for (double value : {999.0, 1234.0, 2500000.0}) {
        Util::SetText(&text, value);
        // The expected text comes from ACNum itself, so this loop checks that SetText passes on
        // (value, false, 3), not how ACNum abbreviates.
        EXPECT_EQ(text.GetText(), ToolMgr::Instance().ACNum(value, false, 3)) << value;
    }
    // A literal result for once: the fraction is not shown. Rounding and cutting off both give 999
    // here, so the test does not tell them apart.
    Util::SetText(&text, 999.4);
    EXPECT_EQ(text.GetText(), "999");
}

TEST_F(UtilUiTest, SpritesAreSetEvenWhenMissingAndCanTakeTheirNativeSize) {
    platform::Image& image = scene.CreateObject("img").AddComponent<platform::Image>();
    // A size set by hand first, so that a match with the sprite's own size has to come from the
    // setter.
    image.rectTransform().SetSizeDelta({10.0f, 10.0f});
    Util::SetSprite(&image, "coin", "Builtin", true);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->path, "Atlas/Builtin/coin");
    EXPECT_EQ(image.rectTransform().SizeDelta(), image.GetSprite()->size);

    image.rectTransform().SetSizeDelta({10.0f, 10.0f});
    Util::SetSprite(&image, "lock", "Builtin", false);
    EXPECT_EQ(image.GetSprite()->name, "lock");
    EXPECT_EQ(image.rectTransform().SizeDelta(), glm::vec2(10.0f)) << "no native size unless asked";

    // Capture starts here, so the count of 2 further down is one missing sprite on the image and
    // one on the renderer.
    LogCapture log;
    Util::SetSprite(&image, "nothing", "Builtin", true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite is null Builtin/nothing"));
    EXPECT_EQ(image.GetSprite(), nullptr) << "the missing sprite replaces the old one";

    platform::SpriteRenderer& renderer = scene.CreateObject("fruit").AddComponent<platform::SpriteRenderer>();
    Util::SetSprite(&renderer, "coin", "Builtin");
    ASSERT_NE(renderer.sprite, nullptr);
    EXPECT_EQ(renderer.sprite->name, "coin");
    Util::SetSprite(&renderer, "nothing", "Builtin");
    EXPECT_EQ(renderer.sprite, nullptr);
    EXPECT_EQ(log.Count("Sprite is null Builtin/nothing"), 2u);
    // Nothing is asserted afterwards: the test only needs the call on a null image to return.
    Util::SetSprite(static_cast<platform::Image*>(nullptr), "coin", "Builtin", true);
}

}  // namespace
