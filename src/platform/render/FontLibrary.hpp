// FontLibrary: the system fonts (DejaVu Sans regular and bold, Noto Color Emoji, and for the scripts DejaVu
// lacks Noto Sans CJK and the Thai Loma) opened through SDL_ttf,
// their metrics and their glyphs as bitmaps. Needs no window, so headless runs measure text exactly as the
// window draws it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Bitmap.hpp"

namespace platform {

// Regular and Bold are the text faces; Cjk and Thai (with their bold cuts) stand in for them, glyph by
// glyph, where DejaVu has no glyph and the emoji font has none either. Callers ask for Regular or Bold;
// the stand-ins are chosen inside.
enum class FontFace { Regular, Bold, Emoji, Cjk, CjkBold, Thai, ThaiBold };

struct GlyphImage {
    Bitmap bitmap;  // premultiplied, white for text faces, full colour for emoji; trimmed to the ink
    int left = 0;   // pixels from the pen position to the bitmap's left edge
    int top = 0;    // pixels from the baseline up to the bitmap's top edge
    float advance = 0.0f;
};

// Sizes are whole pixels (the em size SDL_ttf opens a face at). A face whose file is missing or cannot be
// opened is logged once and then reported as unavailable: its metrics come back 0 and its glyphs empty,
// and callers draw shapes instead. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The emoji face has one bitmap size; glyphs come back at it and are scaled by the caller.
    static constexpr int kEmojiSize = 109;

    // Replaces the file a face is read from (tests use a missing one); closes what was open.
    void SetFontFile(FontFace face, std::filesystem::path file);
    [[nodiscard]] static std::filesystem::path DefaultFontFile(FontFace face);

    [[nodiscard]] bool Available(FontFace face);
    // For a text face: the face itself or one of its stand-ins has the glyph.
    [[nodiscard]] bool HasGlyph(FontFace face, char32_t codepoint);
    // The face that draws codepoint for a text face: the face, else a stand-in that has it (a code point
    // the emoji font has stays with the face, so it is drawn as emoji), else the face.
    [[nodiscard]] FontFace FaceFor(FontFace face, char32_t codepoint);
    // Line metrics at a size: ascent above the baseline, descent below it (positive), and the
    // baseline-to-baseline distance.
    [[nodiscard]] float Ascent(FontFace face, int size);
    [[nodiscard]] float Descent(FontFace face, int size);
    [[nodiscard]] float LineSkip(FontFace face, int size);
    [[nodiscard]] float Advance(FontFace face, int size, char32_t codepoint);
    [[nodiscard]] float Kerning(FontFace face, int size, char32_t left, char32_t right);

    // One glyph; false (and an empty image) when the face or the glyph is missing.
    bool RenderGlyph(FontFace face, int size, char32_t codepoint, GlyphImage& out);
    // A whole emoji sequence (flags, skin tones and ZWJ sequences render as one picture), at kEmojiSize.
    bool RenderEmoji(std::string_view utf8, GlyphImage& out);

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Writes codepoint as UTF-8 into out (at most 4 bytes, not terminated); returns the byte count.
size_t EncodeUtf8(char32_t codepoint, char* out);

// Decodes one UTF-8 code point at text[index] and advances index; malformed bytes give U+FFFD.
[[nodiscard]] char32_t NextCodepoint(std::string_view text, size_t& index);

}  // namespace platform
