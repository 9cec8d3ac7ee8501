// FontLibrary over SDL_ttf: each face opened once, on first use, and set to the size asked for; glyphs
// turned into premultiplied bitmaps.
#include "platform/render/FontLibrary.hpp"

#include "platform/render/FontStandIns.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"

namespace platform {
namespace {

// Sizes the per-face arrays in Impl, which Index addresses directly. The constructor also casts 0
// to 6 back to FontFace, so the enumerators must run from 0 without gaps, and a face added there
// needs this count raised with it.
constexpr int kFaceCount = 7;

int Index(FontFace face) {
    return static_cast<int>(face);
}

// Copies an SDL surface into a premultiplied bitmap trimmed to its visible pixels; returns the trim offset.
bool SurfaceToImage(SDL_Surface* surface, Bitmap& out, int& trimX, int& trimY) {
    // Converts only when the format differs. The converted copy belongs to this function and is
    // freed at the end, while the surface passed in stays the caller's to free.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return false;
    }
    SDL_LockSurface(argb);
    auto pixel = [argb](int x, int y) {
        // pitch counts bytes and may exceed w * 4 because of row padding, so the row step is taken
        // on a byte pointer before the cast to 32-bit pixels.
        return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                               y * argb->pitch)[x];
    };
    // The box starts inside out, so the first visible pixel sets all four edges, and a surface
    // with no visible pixel leaves x1 < x0.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if ((pixel(x, y) >> 24) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    bool any = x1 >= x0;
    if (any) {
        out = Bitmap(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Uint32 p = pixel(x, y);
                uint32_t a = p >> 24;
                uint8_t* dst = out.At(x - x0, y - y0);
                // Premultiplies with integer division, rounding down: a channel of 200 at alpha
                // 128 gives 25600 / 255 = 100, and alpha 255 leaves the channel unchanged.
                dst[0] = static_cast<uint8_t>(((p >> 16) & 255u) * a / 255u);
                dst[1] = static_cast<uint8_t>(((p >> 8) & 255u) * a / 255u);
                dst[2] = static_cast<uint8_t>((p & 255u) * a / 255u);
                dst[3] = static_cast<uint8_t>(a);
            }
        }
        trimX = x0;
        trimY = y0;
    } else {
        // A blank surface leaves trimX and trimY untouched, so callers set them to 0 beforehand.
        out = Bitmap();
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    return any;
}

}  // namespace

// State per face, indexed by Index(face). Fonts are opened and resized only in Get, and the
// pointers it returns stay owned here.
struct FontLibrary::Impl {
    bool initTried = false;
    bool initOk = false;
    std::filesystem::path files[kFaceCount];
    // Set when a file cannot be opened, so that later calls neither retry nor log again;
    // SetFontFile clears it.
    bool failed[kFaceCount] = {};
    int faceIndex[kFaceCount] = {};  // the face inside a collection file (.ttc)
    // One open font per face, resized on demand: every open size would keep its own FreeType size,
    // HarfBuzz font and glyph cache (over a megabyte for each of the dozens of sizes best-fit text tries),
    // and the game keeps the glyphs it draws in its own atlas anyway.
    TTF_Font* open[kFaceCount] = {};
    // Meaningful only while open[i] is non-null, as Close does not reset it.
    int openSize[kFaceCount] = {};
    FontStandIns standIns;

    ~Impl() {
        // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
        for (int i = 0; i < kFaceCount; ++i) {
            Close(i);
        }
        if (initOk) {
            TTF_Quit();
        }
    }

    void Close(int i) {
        if (open[i] != nullptr) {
            TTF_CloseFont(open[i]);
            open[i] = nullptr;
        }
    }

    bool Init() {
        if (!initTried) {
            // Set before the attempt, so a failed start is tried and logged once.
            initTried = true;
            initOk = TTF_Init() == 0;
            if (!initOk) {
                Log::Warning("fonts: SDL_ttf cannot start ({0}); text is drawn as shapes", TTF_GetError());
            }
        }
        return initOk;
    }

    // Returns the face's one font at the requested size, or null when SDL_ttf or the file fails.
    // The pointer is shared: a later Get for the same face at another size resizes or closes the
    // font behind it. Callers therefore finish any FaceFor lookup, which probes at size 16, before
    // fetching the font they measure or draw with.
    TTF_Font* Get(FontFace face, int size) {
        int i = Index(face);
        // Emoji ignore the requested size, so their metrics and bitmaps come back at kEmojiSize.
        if (face == FontFace::Emoji) {
            size = kEmojiSize;
        }
        size = std::clamp(size, 1, 1024);
        if (failed[i] || !Init()) {
            return nullptr;
        }
        if (open[i] != nullptr) {
            // openSize changes only when the resize succeeds. A font open at 16 and asked for 40
            // is returned at 40; if the resize fails, openSize stays 16 and the code falls through
            // to reopening.
            if (openSize[i] != size && TTF_SetFontSize(open[i], size) == 0) {
                openSize[i] = size;
            }
            if (openSize[i] == size) {
                return open[i];
            }
            Close(i);  // a face that will not take the size: opened again at it
        }
        TTF_Font* font = TTF_OpenFontIndex(files[i].string().c_str(), size, faceIndex[i]);
        if (font == nullptr) {
            failed[i] = true;
            // Relies on the enum order: faces up to Emoji get the shapes message, those after it
            // the message about scripts.
            if (i <= Index(FontFace::Emoji)) {
                Log::Warning("fonts: '{0}' cannot be opened ({1}); drawing shapes instead", files[i].string(),
                             TTF_GetError());
            } else {
                Log::Warning("fonts: '{0}' cannot be opened ({1}); texts in its script show in English",
                             files[i].string(), TTF_GetError());
            }
            return nullptr;
        }
        open[i] = font;
        openSize[i] = size;
        return font;
    }
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : m_impl(std::make_unique<Impl>()) {
    for (int i = 0; i < kFaceCount; ++i) {
        // Stores paths only; a font file is opened by the first Get that needs it.
        m_impl->files[i] = DefaultFontFile(static_cast<FontFace>(i));
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

namespace {

// The first of the candidates that exists (the first one when none does, so its absence is logged).
std::filesystem::path FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates) {
        // The error_code overload keeps a path that cannot be examined from throwing; it simply
        // counts as not found.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return *candidates.begin();
}

}  // namespace

std::filesystem::path FontLibrary::DefaultFontFile(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case FontFace::Bold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontFace::Emoji:
            return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
        // Debian's fonts-noto-cjk (face 0 of the collection: the Japanese cut, which also covers Chinese
        // and Korean) and fonts-tlwg-loma-ttf, or Noto Sans Thai where fonts-noto-core is installed.
        case FontFace::Cjk:
            return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        case FontFace::CjkBold:
            return "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
        case FontFace::Thai:
            return FirstExisting({"/usr/share/fonts/truetype/tlwg/Loma.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"});
        case FontFace::ThaiBold:
            return FirstExisting({"/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"});
    }
    return {};
}

void FontLibrary::SetFontFile(FontFace face, std::filesystem::path file) {
    int i = Index(face);
    m_impl->Close(i);
    m_impl->files[i] = std::move(file);
    m_impl->failed[i] = false;
    m_impl->standIns.Clear();
}

bool FontLibrary::Available(FontFace face) {
    return m_impl->Get(face, 16) != nullptr;
}

bool FontLibrary::HasGlyph(FontFace face, char32_t codepoint) {
    FontFace drawn = FaceFor(face, codepoint);
    TTF_Font* font = m_impl->Get(drawn, 16);
    return font != nullptr && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

FontFace FontLibrary::FaceFor(FontFace face, char32_t codepoint) {
    // Whether a glyph exists does not depend on size, so any fixed size serves for the probe. A
    // face that cannot be opened counts as lacking every glyph.
    auto has = [this](FontFace candidate, char32_t c) {
        TTF_Font* font = m_impl->Get(candidate, 16);
        return font != nullptr && TTF_GlyphIsProvided32(font, c) != 0;
    };
    return m_impl->standIns.For(face, codepoint, has);
}

float FontLibrary::Ascent(FontFace face, int size) {
    TTF_Font* font = m_impl->Get(face, size);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : 0.0f;
}

float FontLibrary::Descent(FontFace face, int size) {
    TTF_Font* font = m_impl->Get(face, size);
    // SDL_ttf reports the descent as negative below the baseline; negating it turns -5 into a
    // distance of 5.
    return font != nullptr ? static_cast<float>(-TTF_FontDescent(font)) : 0.0f;
}

float FontLibrary::LineSkip(FontFace face, int size) {
    TTF_Font* font = m_impl->Get(face, size);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

float FontLibrary::Advance(FontFace face, int size, char32_t codepoint) {
    // FaceFor runs first, as the argument, so its probes at 16 are over before Get sets the final
    // size.
    TTF_Font* font = m_impl->Get(FaceFor(face, codepoint), size);
    int advance = 0;
    if (font == nullptr ||
        TTF_GlyphMetrics32(font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return 0.0f;
    }
    return static_cast<float>(advance);
}

float FontLibrary::Kerning(FontFace face, int size, char32_t left, char32_t right) {
    if (FaceFor(face, left) != face || FaceFor(face, right) != face) {
        return 0.0f;  // no kerning across two fonts
    }
    TTF_Font* font = m_impl->Get(face, size);
    return font != nullptr ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right)) : 0.0f;
}

bool FontLibrary::RenderGlyph(FontFace face, int size, char32_t codepoint, GlyphImage& out) {
    // Resets the output, so a failure never leaves an earlier glyph in it.
    out = GlyphImage();
    TTF_Font* font = m_impl->Get(FaceFor(face, codepoint), size);
    int minX = 0, advance = 0;
    if (font == nullptr ||
        TTF_GlyphMetrics32(font, codepoint, &minX, nullptr, nullptr, nullptr, &advance) != 0) {
        return false;
    }
    // Stored before drawing, so a space, which has no ink and returns false, still moves the pen.
    out.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return false;
    }
    int trimX = 0, trimY = 0;
    bool inked = SurfaceToImage(surface, out.bitmap, trimX, trimY);
    SDL_FreeSurface(surface);
    // The surface's left edge sits at min(0, minx) from the pen; its top row is the ascent line.
    out.left = std::min(0, minX) + trimX;
    // Height of the bitmap's top row above the baseline: ascent 30 with 8 blank rows trimmed gives
    // 22.
    out.top = TTF_FontAscent(font) - trimY;
    return inked;
}

bool FontLibrary::RenderEmoji(std::string_view utf8, GlyphImage& out) {
    out = GlyphImage();
    TTF_Font* font = m_impl->Get(FontFace::Emoji, kEmojiSize);
    if (font == nullptr || utf8.empty()) {
        return false;
    }
    // A string_view need not end in a null character, which SDL_ttf requires, hence the copy.
    std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return false;
    }
    // The text may be a sequence of several codepoints, so the advance is the untrimmed width of
    // the whole rendered surface, not one glyph's metric.
    out.advance = static_cast<float>(surface->w);
    int trimX = 0, trimY = 0;
    bool inked = SurfaceToImage(surface, out.bitmap, trimX, trimY);
    out.left = trimX;
    out.top = TTF_FontAscent(font) - trimY;
    SDL_FreeSurface(surface);
    return inked;
}

}  // namespace platform
