// Renderer: the UI pass: every root screen canvas over the 3D scene in sort order, clipped by its masks;
// world-space canvases join the world batch, sorted with the sprites.
#include <glm/geometric.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/render/RendererImpl.hpp"
#include "platform/render/TtfFontMetrics.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

// Tries three routes in turn: text goes to EmitUiGlyphs, a whole picture in one colour goes to
// EmitCutImage, and any other mesh is copied with its own triangles. The clip is not touched here,
// so the caller sets it on the batch first. uiUnitsPerPixel must be set before the call too, since
// the first two routes divide by it.
void Renderer::Impl::EmitGraphic(RenderBatch& batch, Graphic& graphic) {
    const UiMesh& mesh = graphic.Mesh();
    if (mesh.Empty()) {
        return;
    }
    if (!mesh.glyphs.empty()) {
        stats.glyphs += EmitUiGlyphs(batch, mesh);
        return;
    }
    // A graphic without a sprite takes its texels from the white region, so plain fills and
    // pictures share one path. The cut route is tried only when there is a sprite.
    const Sprite* sprite = graphic.MainSprite();
    const AtlasRegion& region = sprite != nullptr ? sprites.Get(*sprite) : sprites.White();
    if (sprite != nullptr && EmitCutImage(batch, region, mesh)) {
        stats.uiQuads += 1;
        return;
    }
    uiVertices.clear();
    const glm::vec4& uv = region.uv;
    for (const UiVertex& vertex : mesh.vertices) {
        // uv (0, 0) is the sprite's bottom-left; atlas v0 is its top edge.
        glm::vec2 at(uv.x + (uv.z - uv.x) * vertex.uv.x, uv.w + (uv.y - uv.w) * vertex.uv.y);
        uiVertices.push_back({vertex.position, at, PackPremultiplied(vertex.color)});
    }
    batch.AddTriangles(SpriteTexture(region.page), uiVertices.data(), uiVertices.size(), mesh.indices.data(),
                       mesh.indices.size());
    // Six indices make a quad: a mesh with 54 indices counts as 9.
    stats.uiQuads += static_cast<int>(mesh.indices.size() / 6);
}

// Every false return comes before anything is added to the batch, so EmitGraphic can still draw
// the whole mesh without drawing it twice.
bool Renderer::Impl::EmitCutImage(RenderBatch& batch, const AtlasRegion& region, const UiMesh& mesh) {
    // One whole picture in one colour (UiMesh::AddRect's corners: uv (0, 0), (0, 1), (1, 1), (1, 0)).
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) {
        return false;
    }
    const UiVertex* v = mesh.vertices.data();
    constexpr glm::vec2 kUv[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        // The comparison is exact: a cropped or flipped picture, or one with a colour gradient,
        // fails here and keeps its own vertices.
        if (v[i].uv != kUv[i] || v[i].color != v[0].color) {
            return false;
        }
    }
    // The mesh runs bottom-left, top-left, top-right, bottom-right, while EmitCutQuad expects
    // bottom-left, bottom-right, top-right, top-left, so entries 1 and 3 change places.
    const glm::vec3 corners[4] = {v[0].position, v[3].position, v[2].position, v[1].position};
    glm::vec2 onScreen =
        glm::vec2(glm::length(v[3].position - v[0].position), glm::length(v[1].position - v[0].position)) /
        std::max(uiUnitsPerPixel, 1e-6f);
    // Texels per output pixel on each axis; the larger one is passed on. A 256 by 128 region shown
    // at 64 by 64 pixels gives 4 and 2, so 4 is used. The lower bound keeps a collapsed picture
    // from dividing by zero.
    glm::vec2 ratio = glm::vec2(region.pixels) / glm::max(onScreen, glm::vec2(1e-3f));
    EmitCutQuad(batch, region, corners, PackPremultiplied(v[0].color), std::max(ratio.x, ratio.y));
    return true;
}

// Entry q of mesh.glyphs belongs to the four vertices starting at q * 4. The layout's cells are
// kept, but each glyph is rendered again at its output size. The result counts letters, bars and
// emoji; spaces, plain quads and glyphs with no picture are left out.
int Renderer::Impl::EmitUiGlyphs(RenderBatch& batch, const UiMesh& mesh) {
    FontStyle style = mesh.bold ? FontStyle::Bold : FontStyle::Normal;
    FontFace face = mesh.bold ? FontFace::Bold : FontFace::Regular;
    const FontMetrics& metrics = FontMetrics::Current();
    float lineHeight = metrics.LineHeight(mesh.fontSize, style);
    // Both values scale the glyphs below, and lineHeight is a divisor, so an unusable font size
    // draws nothing.
    if (lineHeight <= 0.0f || mesh.fontSize <= 0.0f) {
        return 0;
    }
    // Without the text face each letter becomes a soft bar on its baseline: the layout still shows.
    bool faceMissing = !FontLibrary::Instance().Available(face);
    int emitted = 0;
    // The smaller count keeps the cell reads inside the vertex array: 10 glyphs with 36 vertices
    // give 9 quads.
    size_t quads = std::min(mesh.glyphs.size(), mesh.vertices.size() / 4);
    for (size_t q = 0; q < quads; ++q) {
        char32_t codepoint = mesh.glyphs[q];
        const UiVertex* cell = &mesh.vertices[q * 4];
        if (codepoint == 0) {
            // A quad of the text that is no glyph: plain colour.
            glm::vec2 white(sprites.White().uv.x, sprites.White().uv.y);
            // Cell vertices are taken as 0, 3, 2, 1 to get the corner order the other quads here
            // use. All four share one texture point, so only the vertex colour varies.
            BatchVertex corners[4] = {
                {cell[0].position, white, PackPremultiplied(cell[0].color)},
                {cell[3].position, white, PackPremultiplied(cell[3].color)},
                {cell[2].position, white, PackPremultiplied(cell[2].color)},
                {cell[1].position, white, PackPremultiplied(cell[1].color)},
            };
            batch.AddQuad(SpriteTexture(sprites.White().page), corners);
            continue;
        }
        if (codepoint == U' ') {
            continue;
        }
        // The cell's corners: bottom-left, top-left, top-right (UiMesh::AddRect's order).
        glm::vec3 topLeft = cell[1].position;
        glm::vec3 down = cell[0].position - topLeft;
        glm::vec3 across = cell[2].position - topLeft;
        float cellHeight = glm::length(down);
        float cellWidth = glm::length(across);
        // A flat cell has no direction to draw along, and the divisions below would fail on it.
        if (cellHeight <= 0.0f || cellWidth <= 0.0f) {
            continue;
        }
        // Output units per pixel along the cell, and the pixel size the glyph is rendered at.
        float pixelsHigh = cellHeight / std::max(uiUnitsPerPixel, 1e-6f);
        // The cell is taken to be one line high. With font size 16, line height 20 and a cell 40
        // pixels high, the glyph is rendered at 16 * 40 / 20 = 32 pixels.
        float pixelSize = mesh.fontSize * pixelsHigh / lineHeight;
        glm::vec3 downPixel = down / pixelsHigh;
        // Both step vectors are one output pixel long, so the offsets below can be written in
        // pixels even when the canvas is tilted in the world.
        glm::vec3 acrossPixel = across / cellWidth * glm::length(downPixel);
        float ascent = metrics.Ascent(mesh.fontSize, style) * pixelsHigh / lineHeight;
        uint32_t colour = PackPremultiplied(cell[0].color);
        // Emoji come from the sprite atlas and not from the text face, so they are still drawn
        // when the face is missing.
        if (faceMissing && !TtfFontMetrics::DrawnAsEmoji(codepoint, style)) {
            glm::vec3 baseline = topLeft + downPixel * ascent;
            // cellWidth over the length of acrossPixel is the cell's width in pixels; the bar
            // covers it from 12% to 88%, which leaves a gap between letters.
            glm::vec3 left = acrossPixel * (cellWidth / glm::length(acrossPixel) * 0.12f);
            glm::vec3 right = acrossPixel * (cellWidth / glm::length(acrossPixel) * 0.88f);
            glm::vec3 rise = -downPixel * (pixelSize * 0.5f);
            glm::vec2 white(sprites.White().uv.x, sprites.White().uv.y);
            uint32_t faint = PackPremultiplied(cell[0].color * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
            BatchVertex bar[4] = {
                {baseline + left, white, faint},
                {baseline + right, white, faint},
                {baseline + right + rise, white, faint},
                {baseline + left + rise, white, faint},
            };
            batch.AddQuad(SpriteTexture(sprites.White().page), bar);
            ++emitted;
            continue;
        }
        if (TtfFontMetrics::DrawnAsEmoji(codepoint, style)) {
            // A colour picture one em square standing on the baseline.
            char utf8[5] = {};
            // A code point takes at most four bytes in UTF-8, so the zeroed fifth can end the
            // string.
            EncodeUtf8(codepoint, utf8);
            const AtlasRegion& region = sprites.Glyph(utf8);
            float side = pixelSize * 1.05f;
            // Bottom-left corner of the picture: centred across the cell, with its foot slightly
            // below the baseline. For a 40 pixel wide cell and pixelSize 32, side is 33.6, the
            // inset 3.2 and the drop 3.84 pixels.
            glm::vec3 origin = topLeft +
                               acrossPixel * ((cellWidth / glm::length(acrossPixel) - side) * 0.5f) +
                               downPixel * (ascent + pixelSize * 0.12f);
            const glm::vec3 corners[4] = {origin, origin + acrossPixel * side,
                                          origin + acrossPixel * side - downPixel * side,
                                          origin - downPixel * side};
            // Only the text's alpha is applied, so the picture keeps its own colours and still
            // fades with the text.
            EmitCutQuad(batch, region, corners, PackPremultiplied({1.0f, 1.0f, 1.0f, cell[0].color.a}),
                        static_cast<float>(region.pixels.y) / std::max(side, 1e-3f));
            ++emitted;
            continue;
        }
        // Glyphs are requested at whole pixel sizes, so a size that changes smoothly asks for a
        // limited number of renderings.
        const GlyphEntry& glyph = glyphs.Get(face, static_cast<int>(std::lround(pixelSize)), codepoint);
        if (glyph.region.page < 0) {
            continue;
        }
        // Whole pixels from the cell's top-left keep small text crisp.
        float left = static_cast<float>(glyph.left);
        // glyph.top is measured upwards from the baseline: an ascent of 30.4 and a top of 22 put
        // the glyph 8 pixels below the cell's top.
        float top = std::round(ascent) - static_cast<float>(glyph.top);
        auto w = static_cast<float>(glyph.region.pixels.x);
        auto h = static_cast<float>(glyph.region.pixels.y);
        const glm::vec4& uv = glyph.region.uv;
        glm::vec3 origin = topLeft + acrossPixel * left + downPixel * top;
        BatchVertex corners[4] = {
            {origin + downPixel * h, {uv.x, uv.w}, colour},
            {origin + downPixel * h + acrossPixel * w, {uv.z, uv.w}, colour},
            {origin + acrossPixel * w, {uv.z, uv.y}, colour},
            {origin, {uv.x, uv.y}, colour},
        };
        batch.AddQuad(GlyphTexture(glyph.region.page), corners);
        ++emitted;
    }
    return emitted;
}

// Items are emitted in draw list order, canvas after canvas, so later ones cover earlier ones. The
// canvases list is scratch that GatherWorldCanvases fills as well.
void Renderer::Impl::GatherUi(const FrameView& view) {
    ui.Clear();
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        if (!canvas->IsScreenSpace()) {
            continue;
        }
        // Screen canvases are laid out in pixels. The field is shared with EmitWorldCanvas, which
        // leaves its own scale in it, so it is set again here.
        uiUnitsPerPixel = 1.0f;
        const UiDrawList& list = canvas->BuildDrawList();
        for (const UiDrawItem& item : list.items) {
            if (item.clip >= 0) {
                // With a drawable 600 high and the viewport at zero, a clip at (10, 20) sized 100
                // by 50 ends at y 70, so the scissor starts at 600 - 70 = 530 from the bottom.
                const UiRect& clip = list.clips[static_cast<size_t>(item.clip)];
                // Screen pixels are y down; GL's scissor counts from the bottom.
                ui.SetClip({view.viewportOrigin.x + static_cast<int>(std::floor(clip.min.x)),
                            view.viewportOrigin.y + view.drawable.y -
                                static_cast<int>(std::ceil(clip.min.y + clip.size.y)),
                            static_cast<int>(std::ceil(clip.size.x)),
                            static_cast<int>(std::ceil(clip.size.y))});
            } else {
                // The batch keeps its clip until told otherwise; without this an unmasked item
                // would inherit the previous item's mask.
                ui.SetClip(RenderBatch::kNoClip);
            }
            EmitGraphic(ui, *item.graphic);
        }
    }
}

// Appends to sortItems, so GatherWorld calls it after clearing that list and before sorting it.
void Renderer::Impl::GatherWorldCanvases(const FrameView& view) {
    Canvas::RootCanvases(canvases);
    worldCanvases.clear();
    for (Canvas* canvas : canvases) {
        if (canvas->IsScreenSpace()) {
            continue;
        }
        float depth = glm::dot(canvas->transform().Position() - view.eye, view.forward);
        // The index is the slot the next line fills, so the two pushes must stay in this order.
        // The kind 2 has to match kCanvas in RendererWorld.cpp.
        sortItems.push_back({depth, canvas->sortOrder, 2, nullptr, static_cast<int>(worldCanvases.size())});
        worldCanvases.push_back(canvas);
    }
}

void Renderer::Impl::EmitWorldCanvas(Canvas& canvas, float unitsPerPixel) {
    // Set before emitting, because EmitGraphic derives glyph sizes and texel ratios from it.
    uiUnitsPerPixel = unitsPerPixel;
    const UiDrawList& list = canvas.BuildDrawList();
    for (const UiDrawItem& item : list.items) {
        EmitGraphic(world, *item.graphic);
    }
}

}  // namespace platform
