// Every window template at three screen shapes, and every window in every language at 360x800 (a tall phone,
// the 540x960 default, a landscape window that plays in its 3:4 column): no text overflows its box, a number
// never wraps or loses its unit even at the longest value it can show, and no two controls that take taps
// overlap.
#include "LevelWindowFixture.hpp"
#include "frame/LangProxy.hpp"
#include "frame/LanguageMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/DemoListWindow.hpp"
#include "ui/SettingsWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The path of an object under the window, for messages.
std::string PathOf(const platform::GameObject& object, const platform::GameObject& window) {
    std::string path = object.Name();
    for (const platform::Transform* up = object.transform().Parent();
         up != nullptr && &up->gameObject() != &window; up = up->Parent()) {
        path = up->gameObject().Name() + "/" + path;
    }
    return path;
}

// The longest value a number text can show, by the form its template gives it: balances and scores are
// abbreviated to at most three digits, a decimal and a unit ("999.9K"); ranks and amounts have up to six
// digits, the count on a badge (a box under 100 units wide) up to three; a clock shows minutes and
// seconds. Nothing for a text that is not a number.
std::optional<std::string> LongestNumber(const std::string& text, float boxWidth) {
    if (text.empty()) {
        return std::nullopt;
    }
    const bool digitsOnly =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digitsOnly) {
        return std::string(boxWidth < 100.0f ? "999" : "999999");
    }
    if (std::isdigit(static_cast<unsigned char>(text.front())) == 0) {
        return std::nullopt;
    }
    if (text.find(':') != std::string::npos) {
        return std::string("59:59");
    }
    if (text.find('/') != std::string::npos) {
        return std::string("999K/999K");
    }
    const bool numberWithUnit = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '.' || std::isalpha(c);
    });
    if (numberWithUnit) {
        return std::string("999.9K");
    }
    return std::nullopt;
}

std::vector<std::string> WindowNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::AssetRoot() / "ui")) {
        std::string file = entry.path().filename().string();
        if (file.starts_with("Win_") && file.ends_with(".json")) {
            names.push_back(file.substr(4, file.size() - 4 - 5));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class TemplateFitTest : public levelwindows::LevelWindowFixture,
                        public ::testing::WithParamInterface<glm::ivec2> {
protected:
    TemplateFitTest() : LevelWindowFixture(GetParam()) {
        platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
        if (!registry.Contains("DemoListWindow")) {
            RegisterDemoWindows(registry);
        }
    }

    static void ExpectTextFits(platform::Text& text, const std::string& where) {
        const platform::TextLayoutResult& layout = text.Layout();
        EXPECT_TRUE(layout.fits) << where << ": \"" << text.GetText() << "\" overflows its box at size "
                                 << layout.fontSize;
    }
};

TEST_P(TemplateFitTest, TextsFitTheirBoxesAndControlsDoNotOverlap) {
    for (const std::string& name : WindowNames()) {
        SCOPED_TRACE(name);
        BaseWindow* window = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(window, nullptr);
        platform::GameObject& root = window->gameObject();
        root.SetActive(true);
        Frames(1);

        // The controls that take taps in the window as it opens.
        struct Control {
            const platform::Button* button;
            platform::UiRect rect;
        };
        std::vector<Control> controls;
        for (platform::Button* button : root.GetComponentsInChildren<platform::Button>()) {
            if (button->gameObject().Name() == "EmptyClose") {
                continue;  // the tap-outside catcher lies behind the whole window by design
            }
            auto* rect = button->gameObject().GetComponent<platform::RectTransform>();
            platform::UiRect screen;
            if (rect != nullptr && rect->GetScreenRect(screen)) {
                controls.push_back({button, screen});
            }
        }
        for (size_t a = 0; a < controls.size(); ++a) {
            for (size_t b = a + 1; b < controls.size(); ++b) {
                const platform::UiRect& one = controls[a].rect;
                const platform::UiRect& two = controls[b].rect;
                float overlapX = std::min(one.Max().x, two.Max().x) - std::max(one.min.x, two.min.x);
                float overlapY = std::min(one.Max().y, two.Max().y) - std::max(one.min.y, two.min.y);
                EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
                    << PathOf(controls[a].button->gameObject(), root) << " overlaps "
                    << PathOf(controls[b].button->gameObject(), root);
            }
        }
        // Texts hidden until the game shows them (badges, the list's row template) are measured too.
        for (platform::Transform* node : root.GetComponentsInChildren<platform::Transform>(true)) {
            node->gameObject().SetActive(true);
        }
        Frames(1);
        for (platform::Text* text : root.GetComponentsInChildren<platform::Text>(true)) {
            if (!text->gameObject().ActiveInHierarchy()) {
                continue;  // a list's row template its list keeps hidden
            }
            const std::string where = PathOf(text->gameObject(), root);
            ExpectTextFits(*text, where);
            const auto* box = text->gameObject().GetComponent<platform::RectTransform>();
            const float boxWidth = box != nullptr ? box->Size().x : 0.0f;
            if (std::optional<std::string> longest = LongestNumber(text->GetText(), boxWidth)) {
                const std::string authored = text->GetText();
                text->SetText(*longest);
                ExpectTextFits(*text, where);
                EXPECT_EQ(text->Layout().lineCount, 1) << where << ": \"" << *longest << "\" wraps";
                text->SetText(authored);
            }
        }

        root.SetActive(false);
    }
}

// Every window in every language on the smallest phone: a translated text the player reads fits its box
// (shrunk as far as its label allows, broken only between words) and is never cut.
class TranslatedFitTest : public levelwindows::LevelWindowFixture {
protected:
    TranslatedFitTest() : LevelWindowFixture({360, 800}) {
        platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
        if (!registry.Contains("DemoListWindow")) {
            RegisterDemoWindows(registry);
        }
    }
};

TEST_F(TranslatedFitTest, EveryWindowInEveryLanguageFitsItsTexts) {
    LanguageMgr::Instance().Init();
    std::vector<BaseWindow*> windows;
    for (const std::string& name : WindowNames()) {
        BaseWindow* window = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(window, nullptr) << name;
        windows.push_back(window);
    }
    size_t translated = 0;
    for (int language : SettingsWindow::LanguageOrder) {
        LanguageMgr::Instance().SwitchLanguage(language);
        SCOPED_TRACE(LanguageMgr::Instance().languageDic.at(language));
        for (BaseWindow* window : windows) {
            platform::GameObject& root = window->gameObject();
            root.SetActive(true);
            for (platform::Transform* node : root.GetComponentsInChildren<platform::Transform>(true)) {
                node->gameObject().SetActive(true);
            }
            Frames(1);
            for (platform::Text* text : root.GetComponentsInChildren<platform::Text>(true)) {
                const LangProxy* proxy = text->gameObject().GetComponent<LangProxy>();
                if (proxy == nullptr || !text->gameObject().ActiveInHierarchy()) {
                    continue;  // not a translated text, or a row template its list keeps hidden
                }
                ++translated;
                const platform::TextLayoutResult& layout = text->Layout();
                EXPECT_TRUE(layout.fits)
                    << std::string(window->ClassName()) << "/" << PathOf(text->gameObject(), root) << ": \""
                    << text->GetText() << "\" is cut at size " << layout.fontSize;
            }
            root.SetActive(false);
        }
    }
    LanguageMgr::Instance().SwitchLanguage(10);
    EXPECT_GT(translated, windows.size() * SettingsWindow::LanguageOrder.size()) << "the texts were found";
}

INSTANTIATE_TEST_SUITE_P(Screens, TemplateFitTest,
                         ::testing::Values(glm::ivec2(360, 900), glm::ivec2(540, 960), glm::ivec2(1280, 800)),
                         [](const auto& tested) {
                             return std::to_string(tested.param.x) + "x" + std::to_string(tested.param.y);
                         });

}  // namespace
