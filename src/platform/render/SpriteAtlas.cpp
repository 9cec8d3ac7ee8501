// Painting sprites and glyph cells into the sprite atlas.
#include "platform/render/SpriteAtlas.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/render/BuiltinArt.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/resources/Sprite.hpp"

namespace platform {

// Paints sprites and glyphs into shared atlas pages on first request and returns the stored region
// afterwards. Get and Glyph each look in their own map, paint a Bitmap at m_paintScale on a miss
// and pack it through m_pages; Preload runs Get ahead of time. SetPaintScale empties the pages and
// both maps together, because a region means nothing once its page is cleared. The white patch
// lives in the same pages, so it is added at construction and again after a clear.
SpriteAtlas::SpriteAtlas() : m_pages(kPageSize, kPadding) {
    AddWhite();
}

bool SpriteAtlas::SetPaintScale(float scale) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0.0f) || scale == m_paintScale) {
        return false;
    }
    m_paintScale = scale;
    m_pages.Clear();
    // Clearing the maps ends the life of references that Get and Glyph returned earlier.
    // m_fallbacksLogged is kept, so repainting at a new scale does not repeat the warnings.
    m_sprites.clear();
    m_glyphs.clear();
    AddWhite();
    return true;
}

void SpriteAtlas::AddWhite() {
    Bitmap white(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::fill_n(white.At(x, y), 4, uint8_t{255});
        }
    }
    m_white = m_pages.Add(white);
    // Sample the middle only, so filtering never sees the padding.
    glm::vec2 middle((m_white.uv.x + m_white.uv.z) * 0.5f, (m_white.uv.y + m_white.uv.w) * 0.5f);
    m_white.uv = {middle, middle};
}

Bitmap SpriteAtlas::PaintGlyph(std::string_view text, std::string_view name, int w, int h, glm::vec4 tint) {
    FontLibrary& fonts = FontLibrary::Instance();
    Bitmap cell(w, h);
    size_t index = 0;
    char32_t first = text.empty() ? U' ' : NextCodepoint(text, index);
    GlyphImage glyph;
    // Emoji fonts also carry plain digits, hence the 0x7F test that leaves ASCII to the text face.
    // RenderEmoji takes the whole text so a sequence can form one picture; the bold path below
    // draws the first code point only.
    if (fonts.HasGlyph(FontFace::Emoji, first) && first > 0x7F && fonts.RenderEmoji(text, glyph)) {
        cell.DrawScaled(glyph.bitmap, 0, 0, w, h, tint);
        return cell;
    }
    int size = std::max(8, h * 3 / 4);
    if (fonts.HasGlyph(FontFace::Bold, first) && fonts.RenderGlyph(FontFace::Bold, size, first, glyph)) {
        // Leaves a sixteenth of the cell free on each side: a 128 pixel cell gets a 96 pixel glyph
        // drawn into 112x112 at (8, 8).
        cell.DrawScaled(glyph.bitmap, w / 16, h / 16, w - w / 8, h - h / 8, tint);
        return cell;
    }
    // No font can draw it: a coloured tile with the name's initial, when a text face is there.
    if (m_fallbacksLogged.insert(std::string(text)).second) {
        Log::Warning("sprites: no font draws the glyph \"{0}\"; a coloured tile stands in", text);
    }
    cell = PaintGlyphFallback(text, w, h);
    if (!name.empty()) {
        auto initial = static_cast<char32_t>(std::toupper(static_cast<unsigned char>(name[0])));
        if (fonts.RenderGlyph(FontFace::Bold, std::max(8, h / 2), initial, glyph)) {
            cell.DrawScaled(glyph.bitmap, w / 4, h / 4, w / 2, h / 2, glm::vec4(1.0f));
        }
    }
    return cell;
}

const AtlasRegion& SpriteAtlas::Get(const Sprite& sprite) {
    auto found = m_sprites.find(&sprite);
    // The key is an address, so the path is compared too: a different sprite at a known address is
    // painted afresh.
    if (found != m_sprites.end() && found->second.path == sprite.path) {
        return found->second.region;
    }
    glm::vec2 size = glm::max(sprite.size, glm::vec2(1.0f));
    // One factor for both sides keeps the proportions: 1024x256 at scale 1 gives 512 / 1024 = 0.5,
    // so 512x128. The minimum size of 1 above keeps the divisor from being zero.
    float scale = std::min(m_paintScale, static_cast<float>(kMaxSide) / std::max(size.x, size.y));
    int w = std::max(2, static_cast<int>(std::lround(size.x * scale)));
    int h = std::max(2, static_cast<int>(std::lround(size.y * scale)));
    Bitmap image = sprite.shape == SpriteShape::Glyph
                       ? PaintGlyph(sprite.glyph, sprite.name, w, h, sprite.color)
                       : PaintShapeSprite(sprite, w, h, scale);
    Entry entry{sprite.path, m_pages.Add(image)};
    // Must overwrite: emplace would keep an outdated entry already stored under this address.
    auto [slot, added] = m_sprites.insert_or_assign(&sprite, std::move(entry));
    return slot->second.region;
}

const AtlasRegion& SpriteAtlas::Glyph(std::string_view text) {
    std::string key(text);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) {
        return found->second;
    }
    int cell = std::max(8, static_cast<int>(std::lround(static_cast<float>(kGlyphCell) * m_paintScale)));
    Bitmap image = PaintGlyph(text, {}, cell, cell, glm::vec4(1.0f));
    return m_glyphs.emplace(std::move(key), m_pages.Add(image)).first->second;
}

int SpriteAtlas::Preload(const std::filesystem::path& root, const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return 0;
    }
    int painted = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") {
            continue;
        }
        std::filesystem::path relative = it->path().lexically_relative(root);
        // Root "assets" and file "assets/Atlas/Builtin/coin.json" give the name
        // "Atlas/Builtin/coin".
        relative.replace_extension();
        if (const Sprite* sprite = Sprite::Load(relative.generic_string())) {
            Get(*sprite);
            ++painted;
        }
    }
    return painted;
}

}  // namespace platform
