// The sprite atlas painted by our code: built-in art, packing without overlap, glyph sprites from the
// system fonts and their fallback; text metrics and line breaking with the same fonts.
#include "platform/render/SpriteAtlas.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/BuiltinArt.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Sprite.hpp"
#include "support/TestSupport.hpp"

namespace {

using platform::AtlasRegion;
using platform::Bitmap;

// Share of pixels with some ink, and the mean straight colour of the opaque ones.
struct Ink {
    // Holds a pixel count while Measure runs and becomes a share from 0 to 1 at its end.
    float covered = 0.0f;
    glm::vec4 mean{0.0f};
};

// x1 and y1 are exclusive. The rectangle must not be empty, since its area is the divisor, and it
// must lie inside the bitmap.
Ink Measure(const Bitmap& bitmap, int x0, int y0, int x1, int y1) {
    Ink ink;
    int opaque = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec4 c = bitmap.Straight(x, y);
            if (c.a > 0.02f) {
                ink.covered += 1.0f;
            }
            // Only nearly opaque pixels enter the mean, so soft edges count as covered without
            // shifting the colour.
            if (c.a > 0.98f) {
                ink.mean += c;
                ++opaque;
            }
        }
    }
    ink.covered /= static_cast<float>((x1 - x0) * (y1 - y0));
    // Without an opaque pixel the mean stays zero instead of dividing by zero.
    if (opaque > 0) {
        ink.mean /= static_cast<float>(opaque);
    }
    return ink;
}

// The region's uv runs from 0 to 1 over the page, so 0.25 on a page 1024 wide starts at pixel 256.
// The width scales both axes, which takes pages to be square. A region with page -1 must not be
// passed in.
Ink MeasureRegion(platform::SpriteAtlas& atlas, const AtlasRegion& region) {
    const Bitmap& page = atlas.Pages().Page(region.page);
    auto size = static_cast<float>(page.Width());
    int x0 = static_cast<int>(region.uv.x * size);
    int y0 = static_cast<int>(region.uv.y * size);
    return Measure(page, x0, y0, x0 + region.pixels.x, y0 + region.pixels.y);
}

class BuiltinSprites : public ::testing::TestWithParam<const char*> {
protected:
    // The root must be set before Sprite::Load, which the tests call with paths relative to it.
    void SetUp() override { platform::Resources::SetRoot(testsupport::AssetRoot()); }
};

TEST_P(BuiltinSprites, PaintsVisibleArtOfTheirOwn) {
    std::string path = std::string("Atlas/Builtin/") + GetParam();
    const platform::Sprite* sprite = platform::Sprite::Load(path);
    ASSERT_NE(sprite, nullptr) << path;
    platform::SpriteAtlas atlas;
    const AtlasRegion& region = atlas.Get(*sprite);
    // Fatal, because measuring a region with page -1 would ask the atlas for a page that does not
    // exist.
    ASSERT_GE(region.page, 0);
    EXPECT_EQ(region.pixels, glm::ivec2(sprite->size)) << "painted at its native size";
    Ink ink = MeasureRegion(atlas, region);
    EXPECT_GT(ink.covered, 0.12f) << "an icon fills a good part of its cell";
    EXPECT_LT(ink.covered, 0.98f) << "icons have a silhouette, not a filled square";
    // Its own art, not the fallback circle of its description: the pixels differ.
    platform::Sprite plain = *sprite;
    // Only the path changes. Size, shape and colours stay those of the real sprite, so a
    // difference in the pixels comes from art chosen for the built-in one.
    plain.path = "Atlas/Plain/" + plain.name;
    Bitmap generic = platform::PaintShapeSprite(plain, region.pixels.x, region.pixels.y, 1.0f);
    Ink genericInk = Measure(generic, 0, 0, generic.Width(), generic.Height());
    // Colour distance and coverage gap are added, so either is enough: equal colours with coverage
    // 0.60 against 0.55 give 0.05 and pass.
    EXPECT_GT(glm::length(glm::vec3(ink.mean) - glm::vec3(genericInk.mean)) +
                  std::abs(ink.covered - genericInk.covered),
              0.02f);
}

INSTANTIATE_TEST_SUITE_P(Icons, BuiltinSprites,
                         ::testing::Values("coin", "diamond", "clock", "chest", "hint", "freeze", "reorder",
                                           "lock", "restart", "close"));

// A half paint scale (a window showing the reference at half size) paints every picture and glyph cell at
// half its size with the same art; a change forgets what was painted at the old scale.
class PaintScale : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetRoot(testsupport::AssetRoot()); }
};

TEST_F(PaintScale, HalfScalePaintsHalfSizedArtAndAChangeRepaints) {
    const platform::Sprite* coin = platform::Sprite::Load("Atlas/Builtin/coin");
    ASSERT_NE(coin, nullptr);
    platform::SpriteAtlas atlas;
    // Measured into plain numbers now, since the scale change below discards the page these pixels
    // are on.
    Ink full = MeasureRegion(atlas, atlas.Get(*coin));
    EXPECT_FALSE(atlas.SetPaintScale(1.0f)) << "the scale it already has";
    ASSERT_TRUE(atlas.SetPaintScale(0.5f));
    EXPECT_EQ(atlas.Pages().PageCount(), 1) << "only the white patch is left";
    // Fetched anew after the change; a region obtained at the old scale describes art that is
    // gone.
    const AtlasRegion& half = atlas.Get(*coin);
    EXPECT_EQ(half.pixels, glm::ivec2(coin->size * 0.5f));
    Ink halfInk = MeasureRegion(atlas, half);
    // The tolerance leaves room for soft edges, which take up a larger share of a smaller picture.
    EXPECT_NEAR(halfInk.covered, full.covered, 0.05f) << "the same silhouette";
    EXPECT_LT(glm::length(glm::vec3(halfInk.mean) - glm::vec3(full.mean)), 0.05f) << "the same colours";
    EXPECT_EQ(atlas.Glyph("A").pixels, glm::ivec2(platform::SpriteAtlas::kGlyphCell / 2));
    const AtlasRegion& white = atlas.White();
    EXPECT_GE(white.page, 0);
    // The coin is asked for once more after a glyph and the white patch, to show that its art is
    // still in place.
    EXPECT_GT(MeasureRegion(atlas, atlas.Get(*coin)).covered, 0.12f);
    ASSERT_TRUE(atlas.SetPaintScale(1.0f));
    EXPECT_EQ(atlas.Get(*coin).pixels, glm::ivec2(coin->size)) << "painted again at its native size";
}

// One open font per face, resized as asked: a glyph rendered after the face served other sizes is the
// one a fresh font gives at that size, and metrics follow the size asked for.
TEST(FontSizes, AFaceResizedBackAndForthRendersAsAtFirst) {
    platform::FontLibrary& fonts = platform::FontLibrary::Instance();
    // The fonts belong to the system, so a machine without them skips the test instead of failing
    // it.
    if (!fonts.Available(platform::FontFace::Regular)) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    platform::GlyphImage first;
    ASSERT_TRUE(fonts.RenderGlyph(platform::FontFace::Regular, 30, U'g', first));
    float ascent30 = fonts.Ascent(platform::FontFace::Regular, 30);
    // Smaller, larger, one step away and far away. Size 31 is the tight case: a single step must
    // already change the height of the 'g', so a face left at 30 would show.
    for (int size : {12, 64, 31, 200}) {
        auto px = static_cast<float>(size);
        platform::GlyphImage other;
        ASSERT_TRUE(fonts.RenderGlyph(platform::FontFace::Regular, size, U'g', other)) << size;
        EXPECT_NE(other.bitmap.Height(), first.bitmap.Height()) << size;
        // Ascent should grow in proportion to size, with one pixel of size as slack: for 64,
        // thirty times the ascent must lie between 63 and 65 times ascent30. Multiplying out
        // avoids a division.
        EXPECT_GT(fonts.Ascent(platform::FontFace::Regular, size) * 30.0f, ascent30 * (px - 1.0f)) << size;
        EXPECT_LT(fonts.Ascent(platform::FontFace::Regular, size) * 30.0f, ascent30 * (px + 1.0f)) << size;
    }
    platform::GlyphImage again;
    ASSERT_TRUE(fonts.RenderGlyph(platform::FontFace::Regular, 30, U'g', again));
    EXPECT_EQ(again.advance, first.advance);
    EXPECT_EQ(again.left, first.left);
    EXPECT_EQ(again.top, first.top);
    // Both sizes are fatal checks because the comparison below reads as many bytes from the second
    // bitmap as the first one has.
    ASSERT_EQ(again.bitmap.Width(), first.bitmap.Width());
    ASSERT_EQ(again.bitmap.Height(), first.bitmap.Height());
    // Four bytes per pixel, so this compares the whole image including alpha.
    EXPECT_TRUE(std::equal(first.bitmap.Data(),
                           first.bitmap.Data() + first.bitmap.Width() * first.bitmap.Height() * 4,
                           again.bitmap.Data()));
}

TEST(SpriteArt, ButtonHasADarkerBottomEdgeAndPanelsAreRounded) {
    platform::Sprite button;
    button.path = "Atlas/Builtin/button_green";
    button.name = "button_green";
    button.size = {128, 128};
    button.shape = platform::SpriteShape::RoundedRect;
    button.radius = 32;
    button.color = platform::HexColour("#4CC36B");
    button.gradient = platform::HexColour("#2E9B4E");
    Bitmap painted = platform::PaintShapeSprite(button, 128, 128, 1.0f);
    // Two samples in the same column: one on the upper face, one four rows from the bottom, where
    // the darker lip should be.
    glm::vec4 face = painted.Straight(64, 40);
    glm::vec4 edge = painted.Straight(64, 124);
    EXPECT_NEAR(edge.g, button.gradient.g, 0.03f) << "the lip is the gradient colour";
    EXPECT_GT(face.g, edge.g + 0.1f);
    // With radius 32 the corner's centre is at (32, 32). Pixel (1, 1) is about 44 away from it, so
    // it lies outside the shape.
    EXPECT_LT(painted.Straight(1, 1).a, 0.05f) << "rounded corner";

    platform::Sprite panel = button;
    panel.path = "Atlas/Common/panel";
    panel.name = "panel";
    // Equal colour and gradient leave no shading, so the checks below look at the outline alone.
    panel.color = panel.gradient = glm::vec4(1.0f);
    Bitmap plain = platform::PaintShapeSprite(panel, 128, 128, 1.0f);
    EXPECT_LT(plain.Straight(2, 2).a, 0.05f);
    EXPECT_GT(plain.Straight(64, 64).a, 0.99f);
    EXPECT_GT(plain.Straight(64, 1).a, 0.5f) << "straight edges reach the cell border";
}

TEST(SpriteAtlasPacking, RegionsNeverOverlapAndSpillOntoNewPages) {
    platform::AtlasPages pages(256, 4);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 40; ++i) {
        // Widths cycle through 20, 33, 46, 59 and 72 and heights through 18, 39 and 60. The cycles
        // differ in length, so neighbouring images rarely line up and the packer has to deal with
        // uneven rows.
        Bitmap image(20 + (i % 5) * 13, 18 + (i % 3) * 21);
        regions.push_back(pages.Add(image));
        ASSERT_GE(regions.back().page, 0);
    }
    // The 40 images add up to 70521 pixels, more than the 65536 of one 256 by 256 page, so a
    // second page is certain.
    EXPECT_GT(pages.PageCount(), 1);
    EXPECT_EQ(pages.Add(Bitmap(300, 10)).page, -1) << "larger than a page is refused";
    for (size_t a = 0; a < regions.size(); ++a) {
        const glm::vec4& ra = regions[a].uv;
        EXPECT_GE(ra.x, 0.0f);
        EXPECT_LE(ra.z, 1.0f);
        // Starting at a + 1 compares each pair once and never a region with itself.
        for (size_t b = a + 1; b < regions.size(); ++b) {
            const glm::vec4& rb = regions[b].uv;
            // x and y are the left and top edges, z and w the right and bottom. Two regions are
            // apart if one ends where the other begins or earlier, on either axis; touching edges
            // are allowed.
            bool apart = regions[a].page != regions[b].page || ra.z <= rb.x || rb.z <= ra.x || ra.w <= rb.y ||
                         rb.w <= ra.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
}

TEST(GlyphSprites, EmojiComeInColourAndMissingFontsDegradeToTiles) {
    platform::FontLibrary& fonts = platform::FontLibrary::Instance();
    if (!fonts.Available(platform::FontFace::Emoji)) {
        GTEST_SKIP() << "the colour emoji font is not installed";
    }
    {
        platform::SpriteAtlas atlas;
        Ink apple = MeasureRegion(atlas, atlas.Glyph("\U0001F34E"));
        EXPECT_GT(apple.covered, 0.3f);
        // White has equal red and blue, so a glyph drawn without its colours would fail here.
        EXPECT_GT(apple.mean.r, apple.mean.b + 0.3f) << "a red apple, not a white shape";
    }
    // The font library is shared by the whole process, so this reaches every later user until the
    // default file is set again below.
    fonts.SetFontFile(platform::FontFace::Emoji, "/nonexistent/Emoji.ttf");
    {
        platform::LogCapture log;
        platform::SpriteAtlas atlas;
        // The address is compared with that of the next lookup, so both must refer to one stored
        // entry, not to copies.
        const AtlasRegion& first = atlas.Glyph("\U0001F34E");
        const AtlasRegion& again = atlas.Glyph("\U0001F34E");
        EXPECT_EQ(&first, &again) << "painted once";
        EXPECT_GT(MeasureRegion(atlas, first).covered, 0.3f) << "a tile stands in";
        // Two lookups, but one message of each kind: the tile is kept like any painted glyph, and
        // the font is not tried again.
        EXPECT_EQ(log.Count("cannot be opened"), 1u);
        EXPECT_EQ(log.Count("coloured tile stands in"), 1u);
    }
    // Without this, tests that run later in the same process would get tiles instead of emoji.
    fonts.SetFontFile(platform::FontFace::Emoji,
                      platform::FontLibrary::DefaultFontFile(platform::FontFace::Emoji));
}

TEST(TextLayout, DecodesUtf8AndBreaksLinesAtSpaces) {
    struct Decode {
        const char* text;
        std::vector<char32_t> expected;
    };
    // Malformed input yields U+FFFD and decoding goes on: a stray 0xFF costs one mark and the 'a'
    // after it survives, while a sequence cut short gives one mark for its two bytes. The "\xFF"
    // literal is split from "a" because a hex escape would swallow the letter as another digit.
    const Decode cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xE9\x87\x91\xE5\xB8\x81", {U'\u91D1', U'\u5E01'}},  // two CJK characters
        {"\xF0\x9F\x8D\x8E", {U'\U0001F34E'}},
        {"\xFF"
         "a",
         {U'\uFFFD', U'a'}},
        {"\xE9\x87", {U'\uFFFD'}},  // cut short
    };
    for (const Decode& c : cases) {
        std::string_view text(c.text);
        std::vector<char32_t> got;
        // NextCodepoint moves i forward itself. It has to advance even on bad bytes, or this loop
        // would not end.
        for (size_t i = 0; i < text.size();) {
            got.push_back(platform::NextCodepoint(text, i));
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }

    // The skip comes after the decoding checks, which need no font and so run on any machine.
    if (!platform::FontLibrary::Instance().Available(platform::FontFace::Regular)) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::vector<platform::TextLine> lines;
    std::string_view text = "tap two plates\nto move";
    // Width 0 means no limit, so only the newline breaks the text and there are two lines.
    platform::BreakLines(text, platform::FontFace::Regular, 20, 0.0f, lines);
    ASSERT_EQ(lines.size(), 2u);
    float oneLine = lines[0].width;
    // At 70 percent of its own width "tap two plates" no longer fits, but "tap two" does. The same
    // vector is passed again and must be refilled, not appended to, for the count of 3 to hold.
    platform::BreakLines(text, platform::FontFace::Regular, 20, oneLine * 0.7f, lines);
    ASSERT_EQ(lines.size(), 3u);
    // begin and end are offsets into the text, and the space at the break belongs to neither line.
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "tap two");
    EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "plates");
    for (const platform::TextLine& line : lines) {
        EXPECT_LE(line.width, oneLine * 0.7f);
    }
    platform::BreakLines("unbreakable", platform::FontFace::Regular, 20, 5.0f, lines);
    EXPECT_EQ(lines.size(), 1u) << "a word wider than the box stands alone";
}

TEST(GlyphAtlasCache, GlyphsAreRenderedOncePerSize) {
    if (!platform::FontLibrary::Instance().Available(platform::FontFace::Bold)) {
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    platform::GlyphAtlas atlas;
    // This reference is used after further Get calls, so adding glyphs must not move the entries
    // already stored.
    const platform::GlyphEntry& a = atlas.Get(platform::FontFace::Bold, 24, U'A');
    const platform::GlyphEntry& again = atlas.Get(platform::FontFace::Bold, 24, U'A');
    const platform::GlyphEntry& bigger = atlas.Get(platform::FontFace::Bold, 48, U'A');
    EXPECT_EQ(&a, &again);
    // Twice the size should give about twice the height; asking for more than one and a half
    // leaves room for rounding to whole pixels.
    EXPECT_GT(bigger.region.pixels.y, a.region.pixels.y * 3 / 2);
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_EQ(atlas.Get(platform::FontFace::Bold, 24, U' ').region.page, -1) << "a space has no ink";
    // The space takes up no room in the atlas but still has to move the pen, so its advance must
    // be kept.
    EXPECT_GT(atlas.Get(platform::FontFace::Bold, 24, U' ').advance, 0.0f);
}

}  // namespace
