// The renderer's inside: GL programs, textures of the atlas pages, cached meshes and the frame's batches.
// Shared by the Renderer*.cpp sources only (pulls in GL).
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>

#include <utility>
#include <vector>

#include "platform/core/Screen.hpp"
#include "platform/render/GlUtil.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderBatch.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteAtlas.hpp"

namespace platform {

class Canvas;
class Graphic;
class MeshRenderer;
class SpriteRenderer;
class TextRenderer;
struct UiMesh;

// The camera as the frame uses it.
struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = false;
    glm::vec4 clearColor{1.0f};
    // The game's screen (the column) in pixels, and its bottom-left corner in GL window pixels.
    glm::ivec2 drawable{1};
    glm::ivec2 viewportOrigin{0};
    // World units per pixel at depth 1 (perspective) or everywhere (orthographic), vertically.
    float unitsPerPixel = 0.01f;
};

struct GpuMesh {
    MeshSpec spec;
    MeshDetail detail;
    gl::VertexArray vao;
    gl::Buffer vbo;
    gl::Buffer ibo;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // Where the vertex array's instance attributes point now (see DrawMeshes).
    GLuint instanceBuffer = 0;
    size_t instanceBase = SIZE_MAX;
};

struct MeshUniforms {
    GLint viewProjection, heightRange, toLight, lightColor, skyColor, groundColor, eye, viewForward,
        orthographic;
};

// What one drawn mesh object gives the mesh program per instance (attribute locations 3 to 12).
struct MeshInstance {
    glm::mat4 model;
    glm::vec3 normal[3];
    glm::vec4 colorBottom;
    glm::vec4 colorTop;
    glm::vec4 emissionGloss;
};

// A run of instances of one mesh drawn with one call.
struct MeshGroup {
    int slot;
    bool mirrored;
    uint32_t first;
    uint32_t count;
};

// One sprite, glyph run or see-through mesh waiting to be drawn back to front.
struct SortItem {
    float depth;  // distance along the view direction; larger draws first
    int order;
    int kind;          // 0 sprite, 1 text, 2 world canvas
    const void* what;  // the SpriteRenderer or TextRenderer
    int index;         // world canvas: its place in worldCanvases
};

struct Renderer::Impl {
    GraphicsApi api = GraphicsApi::OpenGL33;
    RenderSettings settings;
    RenderStats stats;

    gl::Program meshProgram;
    gl::Program spriteProgram;
    gl::Program shadowProgram;
    GLint shadowViewProjection = -1;
    MeshUniforms meshUniforms{};
    GLint spriteViewProjection = -1;
    GLint spriteTexture = -1;

    SpriteAtlas sprites;
    bool preloaded = false;  // the atlas folder's sprites painted at the current paint scale
    GlyphAtlas glyphs;
    std::vector<gl::Texture> spriteTextures;
    std::vector<gl::Texture> glyphTextures;

    std::vector<GpuMesh> meshes;
    std::vector<SortItem> sortItems;
    std::vector<std::pair<float, const MeshRenderer*>> meshOrder;
    std::vector<MeshGroup> meshGroups;
    std::vector<MeshInstance> meshInstances;
    std::vector<uint32_t> meshGroupOf;
    // One per pass (opaque, see-through), refilled every frame.
    gl::Buffer instanceBuffers[2];
    size_t instanceBytes[2] = {0, 0};
    std::vector<TextLine> lines;
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> worldCanvases;
    std::vector<BatchVertex> uiVertices;
    // Output units (screen pixels, or world units of a world canvas) per screen pixel of the canvas being
    // emitted: picks the pixel size glyphs are rendered at.
    float uiUnitsPerPixel = 1.0f;
    RenderBatch shadows;
    RenderBatch world;
    RenderBatch ui;
    RenderBatch bands;

    bool Init();
    // Sets the sprite atlas's paint scale for the canvases on screen; paints the atlas folder's sprites
    // whenever that scale changes (and on the first frame), so nothing is painted in the middle of play.
    void PaintSpritesFor(glm::ivec2 column);
    void Frame(glm::ivec2 drawable);
    [[nodiscard]] FrameView MakeView(glm::ivec2 drawable) const;
    // On a display wider than the column: the backdrop seen through the whole display, then a darkening
    // over the bands beside the column.
    void DrawBands(glm::ivec2 display, const ScreenColumn& column);

    // Renderer.cpp
    GLuint SpriteTexture(int page);
    GLuint GlyphTexture(int page);
    void SyncTextures();
    void UseSpriteProgram(const glm::mat4& viewProjection);

    // RendererMeshes.cpp
    int MeshSlot(const MeshRenderer& renderer, const FrameView& view);
    // backdropOnly: only the meshes marked as backdrop (the bands beside the column).
    void DrawMeshes(const FrameView& view, bool seeThroughPass, bool backdropOnly = false);
    void GatherShadows(const FrameView& view);

    // RendererWorld.cpp
    void GatherWorld(const FrameView& view);
    void EmitSprite(const FrameView& view, const SpriteRenderer& renderer);
    // A textured quad (corners bottom-left, bottom-right, top-right, top-left, as RenderBatch::AddQuad
    // takes them) cut to the outline of the region's visible pixels, grown by what filtering reaches at
    // texelsPerPixel: the transparent margins and corners of a picture cost no fill.
    void EmitCutQuad(RenderBatch& batch, const AtlasRegion& region, const glm::vec3 (&corner)[4],
                     uint32_t colour, float texelsPerPixel);
    void EmitWorldText(const FrameView& view, const TextRenderer& renderer, float depth);
    // Glyph quads of a text block laid out in pixels, mapped to the world by origin + x * right + y * up
    // (pixel units scaled by unitsPerPixel). Returns the glyphs emitted.
    int EmitText(RenderBatch& batch, std::string_view text, FontFace face, int pixelSize, int align,
                 glm::vec3 origin, glm::vec3 right, glm::vec3 up, uint32_t color);

    int EmitTextBars(std::string_view text, glm::vec3 origin, glm::vec3 em, glm::vec3 up, glm::vec4 color);

    // RendererUi.cpp
    void GatherUi(const FrameView& view);
    void GatherWorldCanvases(const FrameView& view);
    void EmitWorldCanvas(Canvas& canvas, float unitsPerPixel);
    void EmitGraphic(RenderBatch& batch, Graphic& graphic);
    // A graphic that is one picture in one colour, drawn cut to its outline (EmitCutQuad); false when the
    // mesh is anything else.
    bool EmitCutImage(RenderBatch& batch, const AtlasRegion& region, const UiMesh& mesh);
    // A text graphic's glyph quads (each the glyph's cell: pen advance by line height) filled with the
    // glyph bitmaps rendered at the size the cells have on screen.
    int EmitUiGlyphs(RenderBatch& batch, const UiMesh& mesh);
};

}  // namespace platform
