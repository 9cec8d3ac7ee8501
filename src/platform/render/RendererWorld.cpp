// Renderer: sprites, billboards and world text, sorted back to front into the world batch.
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/RendererImpl.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace platform {
namespace {

// Values of SortItem::kind. They decide which type the untyped pointer is cast back to, or that
// the index is used instead.
constexpr int kSprite = 0;
constexpr int kText = 1;
constexpr int kCanvas = 2;
// A convex polygon of up to 8 corners as a fan of triangles.
constexpr std::array<uint32_t, 18> kFan = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};

}  // namespace

// The vectors right and up each span one rendered pixel in the world, so all layout here is in
// pixels and the caller decides scale and facing. An align of 0 starts each line at the origin, 1
// centres it and any other value ends it there. Returns the number of glyph quads added.
int Renderer::Impl::EmitText(RenderBatch& batch, std::string_view text, FontFace face, int pixelSize,
                             int align, glm::vec3 origin, glm::vec3 right, glm::vec3 up, uint32_t color) {
    FontLibrary& fonts = FontLibrary::Instance();
    BreakLines(text, face, pixelSize, 0.0f, lines);
    float lineSkip = fonts.LineSkip(face, pixelSize);
    float ascent = fonts.Ascent(face, pixelSize);
    float descent = fonts.Descent(face, pixelSize);
    // The block is centred vertically on the origin.
    float blockHeight = lineSkip * static_cast<float>(lines.size() - 1) + ascent + descent;
    // Height of the first baseline above the origin. Two lines with a skip of 20, ascent 15 and
    // descent 5 make a block of 40, so the baselines lie at 5 and -15 and the block spans 20 to
    // -20.
    float baseline = blockHeight * 0.5f - ascent;
    int emitted = 0;
    for (const TextLine& line : lines) {
        float pen = align == 0 ? 0.0f : align == 1 ? -line.width * 0.5f : -line.width;
        char32_t previous = 0;
        std::string_view content = text.substr(line.begin, line.end - line.begin);
        // NextCodepoint moves i past the bytes it reads, which is why the loop has no step of its
        // own.
        for (size_t i = 0; i < content.size();) {
            char32_t codepoint = NextCodepoint(content, i);
            // Kerning applies between neighbours on one line only; previous starts at zero for
            // each line.
            if (previous != 0) {
                pen += fonts.Kerning(face, pixelSize, previous, codepoint);
            }
            previous = codepoint;
            const GlyphEntry& glyph = glyphs.Get(face, pixelSize, codepoint);
            if (glyph.region.page >= 0) {
                // Whole pixels keep small text crisp when drawn at its native size.
                float x0 = std::round(pen) + static_cast<float>(glyph.left);
                float y1 = baseline + static_cast<float>(glyph.top);
                float x1 = x0 + static_cast<float>(glyph.region.pixels.x);
                float y0 = y1 - static_cast<float>(glyph.region.pixels.y);
                const glm::vec4& uv = glyph.region.uv;
                BatchVertex corners[4] = {
                    {origin + right * x0 + up * y0, {uv.x, uv.w}, color},
                    {origin + right * x1 + up * y0, {uv.z, uv.w}, color},
                    {origin + right * x1 + up * y1, {uv.z, uv.y}, color},
                    {origin + right * x0 + up * y1, {uv.x, uv.y}, color},
                };
                batch.AddQuad(GlyphTexture(glyph.region.page), corners);
                ++emitted;
            }
            // Advances for glyphs without a picture too, so blanks keep their width.
            pen += glyph.advance;
        }
        // Here y points up, so the next line has a smaller baseline.
        baseline -= lineSkip;
    }
    return emitted;
}

// Stands in for EmitText when the face reports no line height. The vectors em and up carry world
// sizes, one em across and one line high, and not single pixels as in EmitText.
int Renderer::Impl::EmitTextBars(std::string_view text, glm::vec3 origin, glm::vec3 em, glm::vec3 up,
                                 glm::vec4 color) {
    // No text face: one soft bar per letter, centred on the origin, so the label's place still shows.
    size_t letters = 0;
    for (size_t i = 0; i < text.size();) {
        // Spaces and control characters are not counted and leave no gap: "a b" gives two
        // neighbouring bars.
        letters += NextCodepoint(text, i) > U' ' ? 1 : 0;
    }
    glm::vec3 step = em * 0.6f;
    // Half the row to the left and a quarter line down centres the half-line-high bars on the
    // origin. Five letters make a row of 3 em, starting 1.5 em to the left.
    glm::vec3 start = origin - step * (static_cast<float>(letters) * 0.5f) - up * 0.25f;
    glm::vec2 white(sprites.White().uv.x, sprites.White().uv.y);
    uint32_t faint = PackPremultiplied(color * glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    for (size_t k = 0; k < letters; ++k) {
        // A bar of 0.5 em in a step of 0.6 em, inset by 0.05, leaves equal margins on both sides.
        glm::vec3 left = start + step * static_cast<float>(k) + em * 0.05f;
        BatchVertex bar[4] = {
            {left, white, faint},
            {left + em * 0.5f, white, faint},
            {left + em * 0.5f + up * 0.5f, white, faint},
            {left + up * 0.5f, white, faint},
        };
        world.AddQuad(SpriteTexture(sprites.White().page), bar);
    }
    return static_cast<int>(letters);
}

// Rebuilds the world batch in three stages: collect sprites, texts and canvases with their depths,
// sort them together, then emit in that order. Emission must follow the sorted list, since blended
// pictures only mix correctly from back to front.
void Renderer::Impl::GatherWorld(const FrameView& view) {
    world.Clear();
    sortItems.clear();
    for (const SpriteRenderer* renderer : SpriteRenderer::Live()) {
        if (renderer->sprite == nullptr && renderer->glyph.empty()) {
            continue;
        }
        // Depth is measured along the view direction, not as the distance to the eye, so objects
        // on a plane parallel to the screen tie and are ordered by their order value.
        float depth = glm::dot(renderer->transform().Position() - view.eye, view.forward);
        sortItems.push_back({depth, renderer->order, kSprite, renderer, -1});
    }
    for (const TextRenderer* renderer : TextRenderer::Live()) {
        if (renderer->text.empty()) {
            continue;
        }
        float depth = glm::dot(renderer->transform().Position() - view.eye, view.forward);
        sortItems.push_back({depth, renderer->order, kText, renderer, -1});
    }
    GatherWorldCanvases(view);
    // Larger depth comes first, then lower order. Depths 10, 5, 5 with orders 0, 2, 1 come out as
    // 10, then the 5 with order 1, then the 5 with order 2. Full ties keep the collecting order:
    // sprites, texts, canvases.
    std::stable_sort(sortItems.begin(), sortItems.end(), [](const SortItem& a, const SortItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    for (const SortItem& item : sortItems) {
        if (item.kind == kCanvas) {
            // In perspective a pixel covers more of the world the farther away it is: 0.001 units
            // at depth 1 become 0.02 at depth 20. The lower bound keeps the scale positive for a
            // canvas at or behind the eye.
            float perPixel = view.unitsPerPixel * (view.orthographic ? 1.0f : std::max(item.depth, 1e-3f));
            EmitWorldCanvas(*worldCanvases[static_cast<size_t>(item.index)], perPixel);
        } else if (item.kind == kSprite) {
            EmitSprite(view, *static_cast<const SpriteRenderer*>(item.what));
        } else {
            EmitWorldText(view, *static_cast<const TextRenderer*>(item.what), item.depth);
        }
    }
}

// The sprite wins when both a sprite and a glyph are set. Corners are built as bottom-left,
// bottom-right, top-right, top-left, the order EmitCutQuad relies on.
void Renderer::Impl::EmitSprite(const FrameView& view, const SpriteRenderer& renderer) {
    const AtlasRegion& region =
        renderer.sprite != nullptr ? sprites.Get(*renderer.sprite) : sprites.Glyph(renderer.glyph);
    if (region.page < 0) {
        return;
    }
    const Transform& transform = renderer.transform();
    // Puts the pivot at the local origin: pivot (0.5, 0) with size (2, 4) gives lo (-1, 0) and hi
    // (1, 4).
    glm::vec2 lo = -renderer.pivot * renderer.size;
    glm::vec2 hi = lo + renderer.size;
    glm::vec3 corner[4];
    if (renderer.billboard) {
        // A billboard takes only position and scale from its transform; its rotation is ignored.
        // The sort depth was computed from the position before the nudge, so the nudge does not
        // change the drawing order.
        glm::vec3 scale = transform.LossyScale();
        // Nudged towards the eye by a fraction of its height, so the surface a billboard stands on (a plate
        // under a fruit) never cuts its lower edge.
        glm::vec3 position = transform.Position() - view.forward * (0.25f * renderer.size.y * scale.y);
        glm::vec3 right = view.right * scale.x;
        glm::vec3 up = view.up * scale.y;
        corner[0] = position + right * lo.x + up * lo.y;
        corner[1] = position + right * hi.x + up * lo.y;
        corner[2] = position + right * hi.x + up * hi.y;
        corner[3] = position + right * lo.x + up * hi.y;
    } else {
        const glm::mat4& model = transform.LocalToWorldMatrix();
        corner[0] = glm::vec3(model * glm::vec4(lo.x, lo.y, 0.0f, 1.0f));
        corner[1] = glm::vec3(model * glm::vec4(hi.x, lo.y, 0.0f, 1.0f));
        corner[2] = glm::vec3(model * glm::vec4(hi.x, hi.y, 0.0f, 1.0f));
        corner[3] = glm::vec3(model * glm::vec4(lo.x, hi.y, 0.0f, 1.0f));
    }
    // Texels to a screen pixel, for how far filtering reaches beyond the visible pixels. A billboard faces
    // the screen; a sprite lying in the scene may be seen at a slant: the coarsest level then.
    float texelsPerPixel = 8.0f;
    if (renderer.billboard) {
        float depth =
            view.orthographic ? 1.0f : std::max(glm::dot(corner[0] - view.eye, view.forward), 1e-3f);
        // A billboard 2 units wide at 0.01 units per pixel and depth 2 covers 100 pixels; a 400
        // texel region then gives a ratio of 4.
        glm::vec2 onScreen =
            glm::vec2(glm::length(corner[1] - corner[0]), glm::length(corner[3] - corner[0])) /
            (view.unitsPerPixel * depth);
        glm::vec2 ratio = glm::vec2(region.pixels) / glm::max(onScreen, glm::vec2(1e-3f));
        texelsPerPixel = std::max(ratio.x, ratio.y);
    }
    EmitCutQuad(world, region, corner, PackPremultiplied(renderer.color), texelsPerPixel);
    ++stats.sprites;
}

// Draws a picture trimmed to its outline instead of the full rectangle, so fewer transparent
// pixels are filled. World sprites, whole UI images and emoji all end here, and corner must run
// bottom-left, bottom-right, top-right, top-left.
void Renderer::Impl::EmitCutQuad(RenderBatch& batch, const AtlasRegion& region, const glm::vec3 (&corner)[4],
                                 uint32_t colour, float texelsPerPixel) {
    OutlinePolygon polygon =
        OutlineCorners(region.outline, glm::vec2(region.pixels), OutlineMargin(texelsPerPixel));
    const glm::vec4& uv = region.uv;
    // From the picture's top-left corner: across to the top-right, down to the bottom-left.
    glm::vec3 across = corner[2] - corner[3];
    // Outline corners are fractions of the picture from its top-left, y down: (0.5, 0.25) lies
    // halfway across and a quarter of the way down.
    glm::vec3 down = corner[0] - corner[3];
    BatchVertex vertices[8];
    for (int i = 0; i < polygon.count; ++i) {
        glm::vec2 at = polygon.corners[i];
        // Position and texture coordinate use the same fraction, so cutting corners off never
        // shifts or stretches the picture.
        vertices[i] = {corner[3] + across * at.x + down * at.y,
                       {uv.x + (uv.z - uv.x) * at.x, uv.y + (uv.w - uv.y) * at.y},
                       colour};
    }
    // A fan over n corners has n - 2 triangles and uses the start of kFan: 4 corners take 6
    // indices, 8 take all 18. Fewer than 3 corners give zero indices.
    batch.AddTriangles(SpriteTexture(region.page), vertices, static_cast<size_t>(polygon.count), kFan.data(),
                       static_cast<size_t>(std::max(polygon.count - 2, 0) * 3));
}

// renderer.size times the vertical scale is the height of one line in the world. That height picks
// the glyph resolution, and the quads are then scaled back to it.
void Renderer::Impl::EmitWorldText(const FrameView& view, const TextRenderer& renderer, float depth) {
    const Transform& transform = renderer.transform();
    glm::vec3 scale = transform.LossyScale();
    glm::vec3 position = transform.Position();
    glm::vec3 right = renderer.billboard ? view.right : transform.Right();
    glm::vec3 up = renderer.billboard ? view.up : transform.Up();
    // Glyphs are rendered at the size the line shows on screen, so text stays sharp at any zoom.
    float distance = view.orthographic ? 1.0f : std::max(depth, 1e-3f);
    float worldLine = renderer.size * scale.y;
    float pixels = worldLine / (view.unitsPerPixel * distance);
    int pixelSize = std::clamp(static_cast<int>(std::lround(pixels * 0.85f)), 6, 160);
    FontFace face = renderer.bold ? FontFace::Bold : FontFace::Regular;
    float lineSkip = FontLibrary::Instance().LineSkip(face, pixelSize);
    float aspect = scale.x / std::max(scale.y, 1e-6f);
    // Also protects the division by lineSkip below.
    if (lineSkip <= 0.0f) {
        stats.glyphs += EmitTextBars(renderer.text, position, right * (worldLine * aspect), up * worldLine,
                                     renderer.color);
        return;
    }
    // World size of one rendered pixel. Dividing by the real line skip keeps the line at its
    // intended height even though pixelSize was rounded or clamped.
    float perPixel = worldLine / lineSkip;
    int align = renderer.align == TextRenderer::Align::Left     ? 0
                : renderer.align == TextRenderer::Align::Center ? 1
                                                                : 2;
    // The aspect brings in the horizontal scale, since perPixel follows the vertical one: a scale
    // of (2, 1) makes letters twice as wide.
    glm::vec3 across = right * perPixel * aspect;
    glm::vec3 upward = up * perPixel;
    if (renderer.shadowColor.a > 0.0f) {
        // A drop shadow a little below and to the right, drawn first.
        float offset = std::max(1.0f, static_cast<float>(pixelSize) * 0.07f);
        glm::vec3 shifted = position + across * offset - upward * offset;
        stats.glyphs += EmitText(world, renderer.text, face, pixelSize, align, shifted, across, upward,
                                 PackPremultiplied(renderer.shadowColor));
    }
    stats.glyphs += EmitText(world, renderer.text, face, pixelSize, align, position, across, upward,
                             PackPremultiplied(renderer.color));
}

}  // namespace platform
