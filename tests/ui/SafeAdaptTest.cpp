// SafeAdapt on template rectangles across screen shapes, settings and platform versions.
#include "ui/SafeAdapt.hpp"

#include "WindowFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/RectTransform.hpp"

#include <memory>
#include <string>

namespace {

// Builds a small JSON template with a SafeAdapt component, instantiates it on a headless engine
// with a chosen screen size and compares the resulting scale and position. The operating system's
// description comes from a replaceable static function, which lets a test pose as an older or
// newer Android. That function is shared by the whole process, so each test that replaces it puts
// the old one back. The remaining test feeds descriptions straight to the version parser.
struct AdaptCase {
    const char* name;
    glm::ivec2 screen;
    const char* fields;  // SafeAdapt's template fields
    const char* os;      // the operating system's description
    float scale;         // the rectangle's local scale afterwards
    float y;             // its anchored y afterwards (it starts at 50)
};

class SafeAdaptTest : public ::testing::TestWithParam<AdaptCase> {
protected:
    // The template names its component by a string, so the game's types must be in the global
    // registry before the text is parsed.
    void SetUp() override { testsupport::RegisterGameTypes(); }
    // Restored here and not at the end of the test body, because a failed ASSERT leaves the body
    // early.
    void TearDown() override { SafeAdapt::operatingSystem = m_savedOs; }

    // Initialised when the fixture is constructed, which is before the test body swaps the
    // function.
    std::function<std::string()> m_savedOs = SafeAdapt::operatingSystem;
};

TEST_P(SafeAdaptTest, AdaptsOnceWhenItWakes) {
    const AdaptCase& c = GetParam();
    // The lambda captures its own copy of the text, so it does not depend on this local variable
    // staying alive.
    std::string os = c.os;
    SafeAdapt::operatingSystem = [os] { return os; };
    platform::HeadlessBackend backend({c.screen, 1.0f / 60.0f});
    platform::Engine engine(backend);
    engine.Frame();
    std::string text =
        R"({"name": "Panel", "rect": {"anchoredPosition": [0, 50]}, "components": [{"type": "SafeAdapt")";
    // The comma is added only when there are fields, since a trailing comma would not be valid
    // JSON. With "isOnlyScale": false the component reads {"type": "SafeAdapt", "isOnlyScale":
    // false}; the closing characters then end the component, the list and the object.
    text += std::string(*c.fields != '\0' ? ", " : "") + c.fields + "}]}";
    auto source = platform::Template::Parse(text, "test/Panel.json", platform::ComponentRegistry::Global());
    ASSERT_NE(source, nullptr);
    // No frame runs after this call, so the adaptation must be complete when Instantiate returns.
    platform::GameObject* panel = engine.GetScene().Instantiate(*source);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, c.scale);
    // A panel that moves goes from 50 to -38, which is 88 less; one that stays keeps its 50.
    EXPECT_FLOAT_EQ(panel->GetComponent<platform::RectTransform>()->AnchoredPosition().y, c.y);
}

// 1536x2048 is 0.75 (Ipad), 1080x1920 is 0.5625 (Phone), 1080x2340 is 0.46 (PhoneX).
INSTANTIATE_TEST_SUITE_P(
    Shapes, SafeAdaptTest,
    ::testing::Values(
        AdaptCase{"TabletScalesWithTheConstructionValues", {1536, 2048}, "", "", 0.75f, 50.0f},
        AdaptCase{"PhoneIsLeftAlone", {1080, 1920}, "", "", 1.0f, 50.0f},
        AdaptCase{"TabletScalesAndMoves", {1536, 2048}, R"("isOnlyScale": false)", "", 0.75f, -38.0f},
        AdaptCase{"TabletWithoutScaleDoesNothing",
                  {1536, 2048},
                  R"("isOnlyScale": false, "isScale": false)",
                  "",
                  1.0f,
                  50.0f},
        AdaptCase{"TallPhoneOnAnOldSystemMoves",
                  {1080, 2340},
                  R"("AdaptDevice": "PhoneX", "isOnlyScale": false)",
                  "Android OS 8.1 / API-27 (OPM1)",
                  1.0f,
                  -38.0f},
        AdaptCase{"TallPhoneOnANewSystemStays",
                  {1080, 2340},
                  R"("AdaptDevice": "PhoneX", "isOnlyScale": false)",
                  "Android OS 9 / API-28 (PPR1)",
                  1.0f,
                  50.0f},
        AdaptCase{"PhoneXAdaptationOnAPhoneStays",
                  {1080, 1920},
                  R"("AdaptDevice": "PhoneX", "isOnlyScale": false)",
                  "Android OS 8.1 / API-27 (OPM1)",
                  1.0f,
                  50.0f},
        AdaptCase{"PhoneXAdaptationOnlyScalingStays",
                  {1080, 2340},
                  R"("AdaptDevice": "PhoneX")",
                  "Android OS 8.1 / API-27 (OPM1)",
                  1.0f,
                  50.0f},
        AdaptCase{"PhoneAdaptationDoesNothing", {1536, 2048}, R"("AdaptDevice": "Phone")", "", 1.0f, 50.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SafeAdaptVersion, ReadsTheThreeCharactersAfterTheFirstDash) {
    // "API-28 (PPR1..." yields the characters "28 " and so 28, "API- 9 x" yields " 9 " and so 9,
    // and "API-123456" is cut to 123. Spaces around the digits are accepted; a text without a dash
    // gives 0.
    const std::pair<const char*, int> cases[] = {
        {"Android OS 9 / API-28 (PPR1.180610.011)", 28},
        {"Android OS 10 / API-29 ", 29},
        {"API- 9 x", 9},
        {"API-123456", 123},
        {"Linux 6.1.0-13-amd64", 0},  // "13-" is not a number
        {"Linux", 0},
        {"", 0},
    };
    for (const auto& [description, version] : cases) {
        EXPECT_EQ(SafeAdapt::ParseSdkVersion(description), version) << description;
    }
}

TEST(SafeAdaptVersion, APhoneXAdaptationWithoutARectangleIsLogged) {
    testsupport::RegisterGameTypes();
    std::function<std::string()> saved = SafeAdapt::operatingSystem;
    // Version 26 is on the side that moves: in the table above 27 moves the panel and 28 leaves
    // it. Together with the tall screen and isOnlyScale off, this leads to the step that needs a
    // rectangle.
    SafeAdapt::operatingSystem = [] { return std::string("API-26"); };
    platform::HeadlessBackend backend({{1080, 2340}, 1.0f / 60.0f});
    platform::Engine engine(backend);
    engine.Frame();
    // This template has no "rect" entry, unlike the panel of the table test.
    auto source = platform::Template::Parse(
        R"({"name": "Loose", "components": [{"type": "SafeAdapt", "AdaptDevice": "PhoneX", "isOnlyScale": false}]})",
        "test/Loose.json", platform::ComponentRegistry::Global());
    ASSERT_NE(source, nullptr);
    // The capture has to exist before Instantiate, because the error is logged during that call.
    platform::LogCapture log;
    platform::GameObject* loose = engine.GetScene().Instantiate(*source);
    // The missing rectangle is only logged; the object is still created.
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetComponent<SafeAdapt>()->_sdkVersion, 26);
    // The text must match the logged message letter for letter, spelling included.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "RectTransfrom is null!"));
    SafeAdapt::operatingSystem = saved;
}

}  // namespace
