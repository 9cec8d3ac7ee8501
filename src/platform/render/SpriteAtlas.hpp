// SpriteAtlas: every sprite the game names, and every glyph a billboard shows, painted once into atlas
// pages (shapes and built-in art by our code, glyphs from the system fonts). No GL here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/AtlasPages.hpp"

namespace platform {

struct Sprite;

class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Room for the three mipmap levels the renderer samples without reaching a neighbour.
    static constexpr int kPadding = 8;
    // Largest side a sprite is painted at (pixels); bigger sprites are painted smaller and stretched.
    static constexpr int kMaxSide = 512;
    // Pixels of a glyph cell when a billboard names a glyph directly.
    static constexpr int kGlyphCell = 128;

    SpriteAtlas();

    // Pixels a sprite is painted at per reference pixel (1 by default). The renderer sets it from the
    // screen (a 540x960 window shows the 1080x1920 reference at half size, so every UI picture painted
    // 1:1 would only ever be read minified, from four times the texels it needs); a change forgets every
    // painted picture, to be painted again at the new scale on its next use. Returns whether it changed.
    bool SetPaintScale(float scale);
    [[nodiscard]] float PaintScale() const { return m_paintScale; }

    // A plain white patch: untextured quads (plain-colour images, gradients by vertex colour) use it.
    [[nodiscard]] const AtlasRegion& White() const { return m_white; }
    // The sprite's region, painted on first use at its native size (reference pixels) times the paint
    // scale. Never fails:
    // a glyph no font can draw becomes a coloured tile (logged once per glyph).
    const AtlasRegion& Get(const Sprite& sprite);
    // A glyph (an emoji sequence, or a letter) painted into a square cell (kGlyphCell times the paint
    // scale), white-tinted.
    const AtlasRegion& Glyph(std::string_view text);
    // Paints every sprite definition under folder (recursively, "*.json"), named by its path relative to
    // root ("Atlas/Builtin/coin"), so nothing is painted in the middle of play.
    int Preload(const std::filesystem::path& root, const std::filesystem::path& folder);

    [[nodiscard]] AtlasPages& Pages() { return m_pages; }

private:
    struct Entry {
        std::string path;
        AtlasRegion region;
    };
    Bitmap PaintGlyph(std::string_view text, std::string_view name, int w, int h, glm::vec4 tint);
    void AddWhite();

    float m_paintScale = 1.0f;
    AtlasPages m_pages;
    AtlasRegion m_white;
    std::unordered_map<const Sprite*, Entry> m_sprites;
    std::unordered_map<std::string, AtlasRegion> m_glyphs;
    std::unordered_set<std::string> m_fallbacksLogged;
};

}  // namespace platform
