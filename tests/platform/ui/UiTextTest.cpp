// Text layout: wrapping, alignment, truncation, line spacing, best fit and UTF-8, over fixed metrics.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "UiTestSupport.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/Utf8.hpp"

namespace {

// Every narrow character is half an em wide, wide ones a whole em; lines are one em apart.
class GridMetrics final : public platform::FontMetrics {
public:
    // At size 20 a narrow character advances 10 and a wide one 20. The widths in the cases below
    // are chosen from these numbers, so changing this method shifts nearly all the expected line
    // breaks and positions.
    float Advance(char32_t c, float size, platform::FontStyle) const override {
        return platform::FallbackFontMetrics::IsWide(c) ? size : 0.5f * size;
    }
    float LineHeight(float size, platform::FontStyle) const override { return size; }
    // Lower than the line height on purpose of the numbers only: the cells checked below are still
    // a full line tall, 20 at size 20 and not 16.
    float Ascent(float size, platform::FontStyle) const override { return 0.8f * size; }
};

// Gives each call a fresh output string, so a test can compare the code points in a single
// expression.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    platform::DecodeUtf8(text, out);
    return out;
}

// Each kept line's text, rebuilt from the glyph cells' rows.
std::vector<std::string> Lines(const platform::TextLayoutResult& layout) {
    std::vector<std::string> lines;
    // Starts above any real glyph, so the first glyph opens a line and lines.back() below never
    // runs on an empty vector.
    float lastTop = 1e9f;
    for (const platform::PlacedGlyph& glyph : layout.glyphs) {
        // y grows upwards, so a lower top means a new row; the small margin absorbs rounding. This
        // relies on the glyphs coming in reading order, row by row. A blank line has no glyphs and
        // so leaves no entry: "a\nb\n\nc" comes back as three lines, not four.
        if (glyph.max.y < lastTop - 0.01f) {
            lines.emplace_back();
            lastTop = glyph.max.y;
        }
        // Anything outside ASCII is written as '?', which keeps the expected lines readable and
        // still counts the characters. Spaces yield no glyph, so "hello world" reads back as
        // "helloworld".
        lines.back() += static_cast<char>(glyph.codePoint < 128 ? glyph.codePoint : '?');
    }
    return lines;
}

// Settings are taken by value and the metrics are made per call, so one test can lay out the same
// text several times without one result leaking into the next.
platform::TextLayoutResult Layout(const std::string& text, platform::TextSettings settings, glm::vec2 size) {
    platform::TextLayoutResult result;
    GridMetrics metrics;
    // The rectangle is passed as its lower left corner and its size, centred on the origin: 100 x
    // 100 starts at (-50, -50) and ends at (50, 50).
    platform::LayoutText(Decode(text), settings, {-size * 0.5f, size}, metrics, result);
    return result;
}

// Only the size is set; the rest stays at the defaults. The truncation test depends on that, since
// it expects lines to be cut until it asks for vertical overflow.
platform::TextSettings Size20() {
    platform::TextSettings settings;
    settings.fontSize = 20.0f;
    return settings;
}

// One text laid out at one width. The expected lines are written without spaces, because Lines
// sees only placed glyphs.
struct WrapCase {
    const char* name;
    std::string text;
    float width;
    platform::HorizontalWrapMode mode;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class UiTextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(UiTextWrap, BreaksLinesWhereTheyNoLongerFit) {
    const WrapCase& c = GetParam();
    platform::TextSettings settings = Size20();
    settings.horizontalOverflow = c.mode;
    // Takes the height out of the test: no line can be dropped for lack of room, so the result
    // depends on the width alone.
    settings.verticalOverflow = platform::VerticalWrapMode::Overflow;
    EXPECT_EQ(Lines(Layout(c.text, settings, {c.width, 100.0f})), c.lines);
}

using platform::HorizontalWrapMode;
// At 10 per narrow character, "hello world" takes 110 of 120 and " foo" would bring it to 150, so
// foo wraps. "abc def" needs exactly 70, which still counts as fitting. The long word has no space
// to break at and is cut after five characters, 50 wide. Two wide characters take 40 of 45, a
// third would need 60. The lambda turns each case's name into the test's suffix, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTextWrap,
    ::testing::Values(
        WrapCase{"AtSpaces", "hello world foo", 120.0f, HorizontalWrapMode::Wrap, {"helloworld", "foo"}},
        WrapCase{"ExactFit", "abc def", 70.0f, HorizontalWrapMode::Wrap, {"abcdef"}},
        WrapCase{
            "LongWordByCharacter", "abcdefghijkl", 50.0f, HorizontalWrapMode::Wrap, {"abcde", "fghij", "kl"}},
        WrapCase{"Newlines", "a\nb\n\nc", 500.0f, HorizontalWrapMode::Wrap, {"a", "b", "c"}},
        WrapCase{"OverflowKeepsOneLine",
                 "hello world foo",
                 60.0f,
                 HorizontalWrapMode::Overflow,
                 {"helloworldfoo"}},
        WrapCase{"WideCharactersBreakAnywhere",
                 "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C",
                 45.0f,
                 HorizontalWrapMode::Wrap,
                 {"??", "??"}},
        WrapCase{"SpacesAtTheBreakAreDropped", "ab    cd", 40.0f, HorizontalWrapMode::Wrap, {"ab", "cd"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Expected lower left corner of the glyph's cell. With y upwards, an upper line ends at 50 and so
// starts at 30, a middle one starts at -10 and a lower one at -50. Across, the 10 wide cell starts
// at -50, -5 or 50 - 10 = 40.
struct AlignCase {
    platform::TextAnchor anchor;
    glm::vec2 glyphMin;  // of "X" (10 x 20) in a 100 x 100 rectangle centred on the origin
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << "anchor " << static_cast<int>(c.anchor);
}

class UiTextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(UiTextAlign, PlacesTheBlockByItsAnchor) {
    platform::TextSettings settings = Size20();
    settings.alignment = GetParam().anchor;
    platform::TextLayoutResult layout = Layout("X", settings, {100.0f, 100.0f});
    // Stops the test here when the count is wrong, because the next lines index the first glyph.
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_EQ(layout.glyphs[0].min, GetParam().glyphMin);
    EXPECT_EQ(layout.glyphs[0].max - layout.glyphs[0].min, glm::vec2(10.0f, 20.0f));
}

using platform::TextAnchor;
// The names are looked up by the enumerator's number, so their order must match that of
// TextAnchor; a reordered enum would label the cases wrongly without failing them.
std::string AnchorName(const ::testing::TestParamInfo<AlignCase>& info) {
    static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
    return kNames[static_cast<int>(info.param.anchor)];
}

INSTANTIATE_TEST_SUITE_P(Anchors, UiTextAlign,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {-50, 30}},
                                           AlignCase{TextAnchor::UpperCenter, {-5, 30}},
                                           AlignCase{TextAnchor::UpperRight, {40, 30}},
                                           AlignCase{TextAnchor::MiddleLeft, {-50, -10}},
                                           AlignCase{TextAnchor::MiddleCenter, {-5, -10}},
                                           AlignCase{TextAnchor::MiddleRight, {40, -10}},
                                           AlignCase{TextAnchor::LowerLeft, {-50, -50}},
                                           AlignCase{TextAnchor::LowerCenter, {-5, -50}},
                                           AlignCase{TextAnchor::LowerRight, {40, -50}}),
                         AnchorName);

// Five lines of 20 need 100. A height of 50 holds two of them (40), and the third would reach 60,
// so it is dropped whole rather than drawn in part.
TEST(UiTextLayout, TruncationKeepsOnlyWholeLinesAndSpacingSpreadsThem) {
    platform::TextSettings settings = Size20();
    const std::string fiveLines = "a\nb\nc\nd\ne";
    EXPECT_EQ(Layout(fiveLines, settings, {100.0f, 50.0f}).lineCount, 2);
    // Dropping lines is reported through fits, which is how a caller can tell a cut text from one
    // that simply has two lines.
    EXPECT_FALSE(Layout(fiveLines, settings, {100.0f, 50.0f}).fits);
    settings.verticalOverflow = platform::VerticalWrapMode::Overflow;
    EXPECT_EQ(Layout(fiveLines, settings, {100.0f, 50.0f}).lineCount, 5);

    // Spacing scales the step from line to line, 1.5 x 20 = 30, but not the last line's own
    // height: three lines make 30 + 30 + 20 = 80, not 90.
    settings.lineSpacing = 1.5f;
    platform::TextLayoutResult spaced = Layout("a\nb\nc", settings, {100.0f, 200.0f});
    ASSERT_EQ(spaced.glyphs.size(), 3u);
    EXPECT_EQ(spaced.glyphs[0].max.y - spaced.glyphs[1].max.y, 30.0f);
    EXPECT_EQ(spaced.height, 80.0f);
}

// With these metrics the answer is 35: "collect" stands alone, since "collect your" would take 210
// of 200, "your reward" takes 192.5, and two lines fill the 70 exactly. At 36 two lines need 72.
TEST(UiTextLayout, BestFitPicksTheLargestSizeThatFits) {
    platform::TextSettings settings;
    settings.bestFit = true;
    settings.minSize = 8;
    settings.maxSize = 60;
    const std::string text = "collect your reward";
    const glm::vec2 box{200.0f, 70.0f};
    platform::TextLayoutResult fitted = Layout(text, settings, box);
    EXPECT_TRUE(fitted.fits);
    // A second set of settings without best fit checks the chosen size from outside: the same text
    // at that fixed size must fit and one size up must not, so the test needs no size written
    // down.
    platform::TextSettings fixed;
    fixed.fontSize = fitted.fontSize + 1.0f;
    EXPECT_FALSE(Layout(text, fixed, box).fits) << "one size larger no longer fits";
    fixed.fontSize = fitted.fontSize;
    EXPECT_TRUE(Layout(text, fixed, box).fits);

    EXPECT_EQ(Layout("a", settings, {1000.0f, 1000.0f}).fontSize, 60.0f) << "capped at maxSize";
    // Even one line at 8 is taller than 5, so no size in the range fits. The search then ends at
    // minSize instead of going below it.
    EXPECT_EQ(Layout(text, settings, {5.0f, 5.0f}).fontSize, 8.0f) << "minSize when nothing fits";
}

TEST(UiTextLayout, BestFitShrinksALongWordRatherThanSplittingIt) {
    platform::TextSettings settings;
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 40;
    // At 40 the word is 180 wide; split as "Rangl" over "iste" its two lines would fit the height.
    platform::TextLayoutResult word = Layout("Rangliste", settings, {100.0f, 100.0f});
    EXPECT_EQ(Lines(word), (std::vector<std::string>{"Rangliste"}));
    // At 22 the word takes 9 x 11 = 99 of the 100; at 23 it would take 103.5.
    EXPECT_EQ(word.fontSize, 22.0f) << "nine half-em characters in 100";

    // Words wrap whole at the largest size; where even minSize splits the word, the largest size that
    // fits split is kept, as before.
    EXPECT_EQ(Lines(Layout("ab cd", settings, {40.0f, 100.0f})), (std::vector<std::string>{"ab", "cd"}));
    // From here the word cannot stay whole: at 30 it is already 135 wide. The fallback allows
    // splitting and takes the largest size again: at 40 five characters fill a line, and two lines
    // need 80 of the 100.
    settings.minSize = 30;
    EXPECT_EQ(Layout("Rangliste", settings, {100.0f, 100.0f}).fontSize, 40.0f);
}

TEST(UiTextLayout, MalformedUtf8BecomesReplacementCharacters) {
    // The lead byte C3 is followed by '(' instead of a continuation byte, so only the lead is
    // replaced and the '(' survives. The three-byte and four-byte sequences after it decode
    // normally, and FF can never start a character. A hex escape swallows every hex digit behind
    // it, so take care when editing the letters next to one.
    std::u32string decoded = Decode("a\xC3(b\xE2\x82\xAC\xF0\x9F\x8D\x8E\xFF");
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, U'(', U'b', 0x20AC, 0x1F34E, 0xFFFD}));
    // Five bytes give two replacements: one for each rejected sequence, not one for each byte.
    EXPECT_EQ(Decode("\xC0\xAF\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong and surrogate";
}

// Runs the component inside a real scene, but with the fixed metrics, so its glyphs and quads can
// be foretold like those of the plain layout tests.
class UiTextComponent : public uitest::UiFixture {
protected:
    UiTextComponent() { platform::FontMetrics::Install(std::make_shared<GridMetrics>()); }
    // The installed metrics are shared by the whole process; leaving them in place would change
    // the text layout of tests that run later.
    ~UiTextComponent() override { platform::FontMetrics::Install(nullptr); }
};

TEST_F(UiTextComponent, MeshHasOneQuadPerDrawnGlyphAndRelayoutsOnlyWhenNeeded) {
    platform::GameObject& label = Box(Panel(), "Label", {200.0f, 100.0f});
    auto& text = label.AddComponent<platform::Text>();
    text.SetText("Hi \xE2\x82\xAC!");
    text.SetFontSize(20.0f);
    const platform::UiMesh& mesh = text.LocalMesh();
    // The space is part of the text but draws nothing, so it has no glyph entry and no quad.
    EXPECT_EQ(mesh.glyphs, (std::vector<char32_t>{U'H', U'i', 0x20AC, U'!'}));
    // Four drawn glyphs with four vertices each.
    EXPECT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.fontSize, 20.0f);

    // Read after the first LocalMesh, so that the build which that call needed is already counted.
    uint64_t builds = text.GeometryBuilds();
    text.SetText("Hi \xE2\x82\xAC!");
    (void)text.LocalMesh();
    EXPECT_EQ(text.GeometryBuilds(), builds) << "the same text changes nothing";

    // Other metrics are picked up on the next build.
    platform::FontMetrics::Install(nullptr);
    (void)text.LocalMesh();
    // Asks only for a rise, not for exactly one more build, so the test does not fix how many
    // builds a change of metrics costs.
    EXPECT_GT(text.GeometryBuilds(), builds);
}

}  // namespace
