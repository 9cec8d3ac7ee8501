// FontLibrary of the browser build: DejaVu Sans regular and bold through stb_truetype, with Noto Sans CJK
// and Loma standing in for them glyph by glyph where DejaVu has no glyph (tools/web.sh cuts all of them
// down to the characters the game's texts use), and the emoji from the atlas the desktop build draws
// from the colour-emoji font (tools/webglyphs): emoji.png holds every emoji picture the game's texts use
// at kEmojiSize, emoji.json where each one is and its metrics. Metrics follow the desktop's: the em is
// the pixel size, and ascent, descent and line skip are the font's own rounded up, as SDL_ttf reports
// them.
#include "platform/render/FontLibrary.hpp"

#include "platform/render/FontStandIns.hpp"

#include <nlohmann/json.hpp>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"

namespace platform {
namespace {

// Every face but the emoji one, in FontFace's order with Emoji left out.
constexpr int kTextFaces = 6;

// Closes the gap Emoji leaves in the enum: if Emoji were 2, face 3 would use slot 2 and face 1
// would stay at 1. Emoji itself has no slot and would land on another face's, so callers must
// branch on it first.
int TextIndex(FontFace face) {
    int index = static_cast<int>(face);
    return index > static_cast<int>(FontFace::Emoji) ? index - 1 : index;
}

// Empty only when the file can't be opened; a file of no bytes gives an empty vector.
std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A font file read on first use. The stb_truetype info keeps a pointer into bytes, so bytes must
// stay unchanged for as long as info is used, and a copy of this struct would still point into the
// original's buffer.
struct TextFace {
    std::filesystem::path file;
    bool standIn = false;  // a face only drawn where the text face lacks a glyph
    bool tried = false;
    bool ok = false;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units

    // Tries once and remembers the outcome, so a missing file costs one warning and is not opened
    // again for each glyph. Scale and Has need a successful Load first.
    bool Load() {
        if (tried) {
            return ok;
        }
        tried = true;
        const char* instead = standIn ? "texts in its script show in English" : "drawing shapes instead";
        std::optional<std::vector<unsigned char>> read = ReadBytes(file);
        if (!read) {
            Log::Warning("fonts: '{0}' cannot be opened; {1}", file.string(), instead);
            return false;
        }
        // The bytes go to their final place before stbtt_InitFont, which stores their address.
        bytes = std::move(*read);
        // Index 0 is the first font of a collection, or the font itself in a plain file; a
        // negative offset means the data isn't recognised as a font.
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || stbtt_InitFont(&info, bytes.data(), offset) == 0) {
            Log::Warning("fonts: '{0}' is not a font this build can read; {1}", file.string(), instead);
            return false;
        }
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        ok = true;
        return true;
    }
    // Pixels per font unit, with the em as the size: 2048 units to the em at size 32 gives 1/64,
    // so an advance of 1229 units is 19.2 pixels.
    [[nodiscard]] float Scale(int size) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
    }
    // Glyph index 0 is the font's missing-glyph shape, so it counts as not having the character.
    [[nodiscard]] bool Has(char32_t codepoint) const {
        return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0;
    }
};

// One picture's rectangle in the atlas, in pixels, with its metrics for kEmojiSize; Advance scales
// them to other sizes.
struct EmojiEntry {
    int x = 0, y = 0, w = 0, h = 0;
    int left = 0, top = 0;
    float advance = 0.0f;
};

struct EmojiAtlas {
    std::filesystem::path file;  // the JSON; the picture is beside it
    bool tried = false;
    bool ok = false;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // premultiplied RGBA, as drawn
    // The transparent comparison lets Find look up a string_view without building a string.
    std::map<std::string, EmojiEntry, std::less<>> entries;
    float ascent = 0.0f;

    // Needs both files and, like TextFace, tries only once. The picture is decoded before the JSON
    // is read because each entry is checked against its width and height.
    bool Load() {
        if (tried) {
            return ok;
        }
        tried = true;
        std::optional<std::vector<unsigned char>> json = ReadBytes(file);
        std::filesystem::path picture = file;
        picture.replace_extension(".png");
        std::optional<std::vector<unsigned char>> png = ReadBytes(picture);
        if (!json || !png) {
            Log::Warning("fonts: the emoji atlas '{0}' is missing; emoji are drawn as tiles", file.string());
            return false;
        }
        int channels = 0;
        unsigned char* decoded =
            stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &width, &height, &channels, 4);
        if (decoded == nullptr) {
            Log::Warning("fonts: '{0}' is no PNG this build can read; emoji are drawn as tiles",
                         picture.string());
            return false;
        }
        // The bytes are taken as they are, with no multiplication by alpha, so the PNG itself must
        // be premultiplied.
        pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
        stbi_image_free(decoded);
        try {
            nlohmann::json doc = nlohmann::json::parse(json->begin(), json->end());
            ascent = doc.at("ascent").get<float>();
            for (const nlohmann::json& item : doc.at("glyphs")) {
                EmojiEntry entry;
                entry.x = item.at("x").get<int>();
                entry.y = item.at("y").get<int>();
                entry.w = item.at("w").get<int>();
                entry.h = item.at("h").get<int>();
                entry.left = item.at("left").get<int>();
                entry.top = item.at("top").get<int>();
                entry.advance = item.at("advance").get<float>();
                // RenderEmoji copies rows without checking bounds and relies on this test. In a
                // picture 1024 wide, x = 1000 with w = 24 just fits and w = 25 is refused.
                if (entry.x < 0 || entry.y < 0 || entry.w < 0 || entry.h < 0 || entry.x + entry.w > width ||
                    entry.y + entry.h > height) {
                    throw std::out_of_range("a glyph lies outside the picture");
                }
                // If a text occurs twice, the later entry wins.
                entries[item.at("text").get<std::string>()] = entry;
            }
        } catch (const std::exception& error) {
            Log::Warning("fonts: the emoji atlas '{0}' cannot be read ({1}); emoji are drawn as tiles",
                         file.string(), error.what());
            // One bad entry, a missing key or broken JSON drops the whole atlas, so no half-filled
            // map is left behind.
            entries.clear();
            return false;
        }
        ok = true;
        return true;
    }

    // The sequence itself, else without its variation selectors, else its first code point.
    [[nodiscard]] const EmojiEntry* Find(std::string_view utf8) const {
        if (auto found = entries.find(utf8); found != entries.end()) {
            return &found->second;
        }
        std::string plain;
        for (size_t i = 0; i < utf8.size();) {
            size_t start = i;
            char32_t c = NextCodepoint(utf8, i);
            // U+FE0F asks for the emoji look and U+FE0E for the text look. Without them, U+2764
            // U+FE0F also finds an entry stored as U+2764 alone.
            if (c != 0xFE0F && c != 0xFE0E) {
                plain.append(utf8.substr(start, i - start));
            }
        }
        if (auto found = entries.find(plain); found != entries.end()) {
            return &found->second;
        }
        size_t first = 0;
        (void)NextCodepoint(utf8, first);
        // A joined sequence the atlas lacks is thus shown as its first member, for example a
        // family as its first person.
        if (auto found = entries.find(utf8.substr(0, first)); found != entries.end()) {
            return &found->second;
        }
        return nullptr;
    }
    // Exact match for one code point, with none of the fallbacks above.
    [[nodiscard]] const EmojiEntry* Find(char32_t codepoint) const {
        char utf8[4];
        size_t length = EncodeUtf8(codepoint, utf8);
        auto found = entries.find(std::string_view(utf8, length));
        return found == entries.end() ? nullptr : &found->second;
    }
};

}  // namespace

struct FontLibrary::Impl {
    TextFace text[kTextFaces];
    EmojiAtlas emoji;
    FontStandIns standIns;

    // Gives null when the font can't be loaded, which callers turn into zero metrics or false. The
    // first call for a face reads its file, so it may be slow.
    TextFace* Text(FontFace face) {
        TextFace& chosen = text[TextIndex(face)];
        return chosen.Load() ? &chosen : nullptr;
    }
    EmojiAtlas* Emoji() { return emoji.Load() ? &emoji : nullptr; }
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// Only notes the file paths. Nothing is read here, so SetFontFile can still replace a file before
// its first use.
FontLibrary::FontLibrary() : m_impl(std::make_unique<Impl>()) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Cjk, FontFace::CjkBold, FontFace::Thai,
                          FontFace::ThaiBold}) {
        TextFace& text = m_impl->text[TextIndex(face)];
        text.file = DefaultFontFile(face);
        text.standIn = !IsTextFace(face);
    }
    m_impl->emoji.file = DefaultFontFile(FontFace::Emoji);
}

FontLibrary::~FontLibrary() = default;

std::filesystem::path FontLibrary::DefaultFontFile(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "/fonts/DejaVuSans.ttf";
        case FontFace::Bold:
            return "/fonts/DejaVuSans-Bold.ttf";
        case FontFace::Emoji:
            return "/fonts/emoji.json";
        // Cut from the desktop's Noto Sans CJK (face 0 of the collection) and Loma by tools/web.sh.
        case FontFace::Cjk:
            return "/fonts/NotoSansCJK-Regular.otf";
        case FontFace::CjkBold:
            return "/fonts/NotoSansCJK-Bold.otf";
        case FontFace::Thai:
            return "/fonts/Loma.ttf";
        case FontFace::ThaiBold:
            return "/fonts/Loma-Bold.ttf";
    }
    // Reached only by a value that is none of the cases above.
    return {};
}

FontFace FontLibrary::FaceFor(FontFace face, char32_t codepoint) {
    auto has = [this](FontFace candidate, char32_t c) {
        if (candidate == FontFace::Emoji) {
            EmojiAtlas* atlas = m_impl->Emoji();
            return atlas != nullptr && atlas->Find(c) != nullptr;
        }
        TextFace* font = m_impl->Text(candidate);
        return font != nullptr && font->Has(c);
    };
    return m_impl->standIns.For(face, codepoint, has);
}

void FontLibrary::SetFontFile(FontFace face, std::filesystem::path file) {
    m_impl->standIns.Clear();
    if (face == FontFace::Emoji) {
        m_impl->emoji = EmojiAtlas();
        m_impl->emoji.file = std::move(file);
        return;
    }
    TextFace& chosen = m_impl->text[TextIndex(face)];
    chosen = TextFace();
    chosen.file = std::move(file);
    chosen.standIn = !IsTextFace(face);
}

bool FontLibrary::Available(FontFace face) {
    return face == FontFace::Emoji ? m_impl->Emoji() != nullptr : m_impl->Text(face) != nullptr;
}

bool FontLibrary::HasGlyph(FontFace face, char32_t codepoint) {
    if (face == FontFace::Emoji) {
        EmojiAtlas* atlas = m_impl->Emoji();
        return atlas != nullptr && atlas->Find(codepoint) != nullptr;
    }
    TextFace* font = m_impl->Text(FaceFor(face, codepoint));
    return font != nullptr && font->Has(codepoint);
}

// Rounded up to whole pixels: 1901 units of a 2048 unit em at size 32 is 29.7, so 30. The emoji
// ascent comes straight from the atlas and ignores size.
float FontLibrary::Ascent(FontFace face, int size) {
    if (face == FontFace::Emoji) {
        EmojiAtlas* atlas = m_impl->Emoji();
        return atlas != nullptr ? atlas->ascent : 0.0f;
    }
    TextFace* font = m_impl->Text(face);
    return font != nullptr ? std::ceil(static_cast<float>(font->ascent) * font->Scale(size)) : 0.0f;
}

// Fonts store the descent as a negative number below the baseline; the sign is turned, so -483
// units at size 32 gives 8. Emoji have none here and give 0.
float FontLibrary::Descent(FontFace face, int size) {
    TextFace* font = face == FontFace::Emoji ? nullptr : m_impl->Text(face);
    return font != nullptr ? std::ceil(static_cast<float>(-font->descent) * font->Scale(size)) : 0.0f;
}

float FontLibrary::LineSkip(FontFace face, int size) {
    TextFace* font = face == FontFace::Emoji ? nullptr : m_impl->Text(face);
    if (font == nullptr) {
        return 0.0f;
    }
    // The sum is rounded once, not part by part: with 1901, -483 and no gap at size 12 it is
    // 13.97, so 14, while the rounded ascent and descent add up to 15.
    return std::ceil(static_cast<float>(font->ascent - font->descent + font->lineGap) * font->Scale(size));
}

// Emoji advances scale in proportion from kEmojiSize and keep their fraction; text advances are
// rounded to whole pixels, 19.2 becoming 19. A missing emoji or an unloadable font gives 0.
float FontLibrary::Advance(FontFace face, int size, char32_t codepoint) {
    if (face == FontFace::Emoji) {
        EmojiAtlas* atlas = m_impl->Emoji();
        const EmojiEntry* entry = atlas != nullptr ? atlas->Find(codepoint) : nullptr;
        return entry != nullptr ? entry->advance * static_cast<float>(size) / static_cast<float>(kEmojiSize)
                                : 0.0f;
    }
    TextFace* font = m_impl->Text(FaceFor(face, codepoint));
    if (font == nullptr) {
        return 0.0f;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font->info, static_cast<int>(codepoint), &advance, &bearing);
    return std::round(static_cast<float>(advance) * font->Scale(size));
}

float FontLibrary::Kerning(FontFace face, int size, char32_t left, char32_t right) {
    if (face != FontFace::Emoji && (FaceFor(face, left) != face || FaceFor(face, right) != face)) {
        return 0.0f;  // no kerning across two fonts
    }
    TextFace* font = face == FontFace::Emoji ? nullptr : m_impl->Text(face);
    if (font == nullptr) {
        return 0.0f;
    }
    int kern = stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(left), static_cast<int>(right));
    // Small kerns vanish in the rounding: -76 units of a 2048 unit em is -0.59 at size 16, so -1,
    // but -0.45 at size 12, so 0.
    return std::round(static_cast<float>(kern) * font->Scale(size));
}

// Returns true only when there is something to draw. A space returns false but still leaves its
// advance in out, while a missing glyph leaves out empty.
bool FontLibrary::RenderGlyph(FontFace face, int size, char32_t codepoint, GlyphImage& out) {
    out = GlyphImage();
    TextFace* font = face == FontFace::Emoji ? nullptr : m_impl->Text(FaceFor(face, codepoint));
    if (font == nullptr) {
        return false;
    }
    int glyph = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint));
    if (glyph == 0) {
        return false;
    }
    // The clamp keeps the scale positive and bounds the bitmap allocated below.
    float scale = font->Scale(std::clamp(size, 1, 1024));
    out.advance = Advance(face, size, codepoint);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for ink above
    // it.
    stbtt_GetGlyphBitmapBox(&font->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) {
        return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&font->info, coverage.data(), w, h, w, scale, scale, glyph);
    out.bitmap = Bitmap(w, h);
    bool inked = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char a = coverage[static_cast<size_t>(y) * w + x];
            // Coverage in all four channels is premultiplied white: half covered is 128, 128, 128,
            // 128, ready to be tinted.
            std::fill_n(out.bitmap.At(x, y), 4, a);
            inked = inked || a != 0;
        }
    }
    out.left = x0;
    // Turned to a height above the baseline: y0 = -23 gives top 23.
    out.top = -y0;
    // A box can have a size and still no covered pixel, so the ink itself decides.
    return inked;
}

// Copies the picture at its stored size, kEmojiSize, with its stored metrics; scaling is left to
// the caller. Find's fallbacks apply, so a sequence may come back as a simpler picture.
bool FontLibrary::RenderEmoji(std::string_view utf8, GlyphImage& out) {
    out = GlyphImage();
    EmojiAtlas* atlas = m_impl->Emoji();
    const EmojiEntry* entry = atlas != nullptr && !utf8.empty() ? atlas->Find(utf8) : nullptr;
    if (entry == nullptr || entry->w == 0 || entry->h == 0) {
        return false;
    }
    out.bitmap = Bitmap(entry->w, entry->h);
    for (int y = 0; y < entry->h; ++y) {
        // Four bytes a pixel, rows one after another: in an atlas 1024 wide, an entry at (136,
        // 272) starts at (272 * 1024 + 136) * 4 = 1114656.
        const unsigned char* row =
            &atlas->pixels[(static_cast<size_t>(entry->y + y) * atlas->width + entry->x) * 4];
        std::copy_n(row, static_cast<size_t>(entry->w) * 4, out.bitmap.At(0, y));
    }
    out.left = entry->left;
    out.top = entry->top;
    out.advance = entry->advance;
    return true;
}

}  // namespace platform
