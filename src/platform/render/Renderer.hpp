// Renderer: draws the frame with OpenGL (3.3 core or ES 3.0): the 3D scene seen by the main camera
// (lit meshes, blob shadows, sprites, billboards, world text), then the screen UI on top, and writes
// screenshots. Its interface carries no GL or SDL types.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>

namespace platform {

class SpriteAtlas;
class GlyphAtlas;

enum class GraphicsApi { OpenGL33, GLES30 };

// Scene-wide lighting and the floor, the same for every camera.
struct RenderSettings {
    // The direction light travels (from the upper left, in front of the board, downwards).
    glm::vec3 lightDirection{-0.35f, -1.0f, -0.5f};
    glm::vec3 lightColor{1.0f, 0.97f, 0.92f};
    glm::vec3 skyColor{1.0f, 0.98f, 0.95f};
    glm::vec3 groundColor{0.93f, 0.80f, 0.72f};
    // World height of the plane blob shadows lie on unless a shadow names its own.
    float floorHeight = 0.0f;
    // Colour behind everything when no camera clears with a colour of its own.
    glm::vec4 background{1.0f, 0.945f, 0.878f, 1.0f};
    // How much darker the bands beside the game's column are than the backdrop they show (0..1).
    float bandShade = 0.15f;
};

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int sprites = 0;
    int glyphs = 0;
    int uiQuads = 0;
};

class Renderer {
public:
    // Needs a current GL context of that API (the window backend makes one). Builds the shaders and
    // paints the sprite atlas (every sprite definition under the asset root's Atlas/ folder). nullptr,
    // logged, when the shaders cannot be built.
    [[nodiscard]] static std::unique_ptr<Renderer> Create(GraphicsApi api);
    // The context must still be current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws everything that is live now into the current framebuffer of drawableSize pixels (the display),
    // in this order: clear (the main camera's clear colour), opaque meshes front to back, blob shadows,
    // see-through meshes, then sprites, billboards, world text and world-space canvases back to front,
    // then every root screen canvas in sort order with its masks as scissor rectangles. All of it goes
    // into the game's column of the display (Screen::ColumnOf); when the display is wider, the bands
    // either side first show the backdrop meshes (MeshRenderer::backdrop) seen through the whole
    // display, darkened by RenderSettings::bandShade. The 3D pass uses Camera::Main() (else the first
    // enabled camera; a default view when there is none); other cameras are not drawn. The caller
    // presents.
    void Render(glm::ivec2 drawableSize);
    // Draws the scene as it is now (the last frame, when nothing has run since) and writes it as a PNG,
    // alpha forced opaque. False, logged, when the file cannot be written.
    bool Screenshot(const std::filesystem::path& file, glm::ivec2 drawableSize);
    // Waits until the GPU has finished everything sent so far.
    void Finish();

    [[nodiscard]] RenderSettings& Settings();
    [[nodiscard]] const RenderStats& Stats() const;
    [[nodiscard]] SpriteAtlas& Sprites();
    [[nodiscard]] GlyphAtlas& Glyphs();

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
