// Renderer: creation, the frame's pass order, atlas textures and screenshots.
#include "platform/render/Renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

#include "platform/camera/Camera.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/PngWriter.hpp"
#include "platform/render/RendererImpl.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

// Draws the scene as one GL frame and can read such a frame back into a PNG. Create builds the
// shader programs; Frame then serves both Render and Screenshot. Frame first gathers shadows,
// world and UI into CPU batches, because gathering can change atlas pages, then uploads the
// changed pages. It draws opaque meshes, shadows, see-through meshes, world sprites and UI, in
// that order. The passes lean on blend, depth and cull state set by earlier ones, so moving one
// means rechecking that state. When the column does not fill the display, DrawBands paints around
// it first.
std::unique_ptr<Renderer> Renderer::Create(GraphicsApi api) {
    auto impl = std::make_unique<Impl>();
    // Must be set before Init, which picks the shader header from it.
    impl->api = api;
    // On failure impl dies here, while the context is still current, so the programs that did
    // build are deleted properly.
    if (!impl->Init()) {
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Destroying Impl deletes the GL objects it owns, so the renderer has to go before its context
// does.
Renderer::~Renderer() = default;

void Renderer::Render(glm::ivec2 drawableSize) {
    m_impl->Frame(drawableSize);
}

// Blocks until the GPU has carried out everything issued so far.
void Renderer::Finish() {
    glFinish();
}

RenderSettings& Renderer::Settings() {
    return m_impl->settings;
}
const RenderStats& Renderer::Stats() const {
    return m_impl->stats;
}
SpriteAtlas& Renderer::Sprites() {
    return m_impl->sprites;
}
GlyphAtlas& Renderer::Glyphs() {
    return m_impl->glyphs;
}

// Draws a new frame instead of reading the last one, so the picture shows the scene as it is now
// and Stats afterwards describes this frame.
bool Renderer::Screenshot(const std::filesystem::path& file, glm::ivec2 drawableSize) {
    // Frame clamps its own copy in the same way; without the clamp here a zero size would leave
    // the pixel buffer smaller than what was drawn.
    drawableSize = glm::max(drawableSize, glm::ivec2(1));
    m_impl->Frame(drawableSize);
    auto w = static_cast<size_t>(drawableSize.x);
    auto h = static_cast<size_t>(drawableSize.y);
    std::vector<uint8_t> pixels(w * h * 4);
    {
        gl::LibraryAllocationScope library;
        glFinish();
        // The buffer holds exactly w * h * 4 bytes, so rows must come without padding; an
        // alignment of 8, for example, would pad rows of odd width and write past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawableSize.x, drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // GL rows run bottom-up; PNG rows top-down. Blending leaves alpha below 255 where sprites were drawn.
    std::vector<uint8_t> rows(pixels.size());
    for (size_t y = 0; y < h; ++y) {
        // With h = 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
        std::copy_n(&pixels[(h - 1 - y) * w * 4], w * 4, &rows[y * w * 4]);
    }
    // Starts at 3 and steps by 4 to touch just the alpha bytes; otherwise viewers would show those
    // pixels partly see-through.
    for (size_t i = 3; i < rows.size(); i += 4) {
        rows[i] = 255;
    }
    if (!WritePng(file, drawableSize.x, drawableSize.y, rows.data())) {
        Log::Error("screenshot: cannot write '{0}'", file.string());
        return false;
    }
    Log::Info("screenshot: {0} ({1}x{2})", file.string(), drawableSize.x, drawableSize.y);
    return true;
}

// Needs a current GL context. A false return leaves the renderer unusable, with the cause already
// logged by BuildProgram.
bool Renderer::Impl::Init() {
    bool gles = api == GraphicsApi::GLES30;
    std::string_view header = shaders::Header(gles);
    meshProgram = gl::BuildProgram(header, shaders::kMeshVertex, shaders::kMeshFragment, "mesh");
    spriteProgram = gl::BuildProgram(header, shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite");
    // Shadows share the sprite vertex shader because both are drawn from RenderBatch vertices; the
    // fragment stage is what differs.
    shadowProgram = gl::BuildProgram(header, shaders::kSpriteVertex, shaders::kShadowFragment, "shadow");
    // Checked after all three builds, so one run logs the errors of every program that fails.
    if (meshProgram.Get() == 0 || spriteProgram.Get() == 0 || shadowProgram.Get() == 0) {
        return false;
    }
    GLuint program = meshProgram.Get();
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // The values fill the struct by position, so this order must match its fields. A uniform the
    // linker dropped gives -1, which glUniform calls ignore.
    meshUniforms = {at("uViewProjection"), at("uHeightRange"), at("uToLight"), at("uLightColor"),
                    at("uSkyColor"),       at("uGroundColor"), at("uEye"),     at("uViewForward"),
                    at("uOrthographic")};
    instanceBuffers[0] = gl::MakeBuffer();
    instanceBuffers[1] = gl::MakeBuffer();
    spriteViewProjection = glGetUniformLocation(spriteProgram.Get(), "uViewProjection");
    spriteTexture = glGetUniformLocation(spriteProgram.Get(), "uTexture");
    shadowViewProjection = glGetUniformLocation(shadowProgram.Get(), "uViewProjection");

    Log::Info("renderer: {0} ({1})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void Renderer::Impl::PaintSpritesFor(glm::ivec2 column) {
    // The largest scale a screen canvas shows the reference at (the column's height over 1920 before any
    // canvas exists); pictures are painted at half size while nothing shows them larger.
    float shown = 0.0f;
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        if (canvas->IsScreenSpace()) {
            shown = std::max(shown, canvas->ScaleFactor());
        }
    }
    // Without a canvas, a column 960 pixels high gives 0.5 and half-size painting; one 1080 high
    // gives 0.5625 and full size.
    if (shown <= 0.0f) {
        shown = static_cast<float>(column.y) / 1920.0f;
    }
    // The small tolerance keeps a factor that rounding pushed just above one half, such as 0.5005,
    // at half size.
    float scale = shown <= 0.5f + 1e-3f ? 0.5f : 1.0f;
    // SetPaintScale stays on the left of the ||, so it also runs on the first frame; the other way
    // round, the first preload would skip setting the scale.
    if (sprites.SetPaintScale(scale) || !preloaded) {
        preloaded = true;
        int painted = sprites.Preload(Resources::Root(), Resources::Root() / "Atlas");
        Log::Info("renderer: {0} sprites painted at {1}x into {2} atlas page(s)", painted, scale,
                  sprites.Pages().PageCount());
    }
}

// Makes texture names up to the page asked for: page 2 on an empty list creates three. The page
// must not be negative. The pixels arrive separately, through SyncTextures.
GLuint Renderer::Impl::SpriteTexture(int page) {
    while (static_cast<int>(spriteTextures.size()) <= page) {
        spriteTextures.push_back(gl::MakeTexture());
    }
    return spriteTextures[static_cast<size_t>(page)].Get();
}

// A list apart from the sprites' because both atlases number their pages from 0.
GLuint Renderer::Impl::GlyphTexture(int page) {
    while (static_cast<int>(glyphTextures.size()) <= page) {
        glyphTextures.push_back(gl::MakeTexture());
    }
    return glyphTextures[static_cast<size_t>(page)].Get();
}

namespace {

// Sends the whole page again even if one glyph was added, and leaves the texture bound.
void Upload(AtlasPages& pages, int page, GLuint texture, bool mipmaps) {
    const Bitmap& bitmap = pages.Page(page);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.Width(), bitmap.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.Data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        // Three levels below the base stay inside each sprite's padding (SpriteAtlas::kPadding). Made
        // here rather than by glGenerateMipmap, which costs Mesa's software renderer a shader compile
        // and most of the first frame.
        Bitmap level = HalfSize(bitmap);
        // A page 1024 pixels wide gets levels of 512, 256 and 128; the last pass skips halving
        // since no fourth level is used.
        for (int index = 1; index <= 3; ++index) {
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.Data());
            if (index < 3) {
                level = HalfSize(level);
            }
        }
        // GL otherwise expects levels down to 1x1 and treats the texture as incomplete, which
        // samples as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
        // Bilinear within the nearest level: blending two levels doubles the texture reads, which costs
        // Mesa's software rasteriser a quarter of a frame, and sprites and UI are drawn close to a level's
        // size anyway (the reference canvas is twice the usual window).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // GL's default minifying filter uses mipmaps, so a texture with only its base level needs
        // this one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    pages.ClearDirty(page);
}

}  // namespace

// Runs after gathering and before the first draw. Glyphs go without mipmaps because they are
// rendered at the pixel size they are drawn at.
void Renderer::Impl::SyncTextures() {
    AtlasPages& spritePages = sprites.Pages();
    for (int page = 0; page < spritePages.PageCount(); ++page) {
        if (spritePages.Dirty(page)) {
            Upload(spritePages, page, SpriteTexture(page), true);
        }
    }
    AtlasPages& glyphPages = glyphs.Pages();
    for (int page = 0; page < glyphPages.PageCount(); ++page) {
        if (glyphPages.Dirty(page)) {
            Upload(glyphPages, page, GlyphTexture(page), false);
        }
    }
}

// The program is bound first because glUniform calls act on the current program. Leaves unit 0
// active, where RenderBatch::Draw expects its texture.
void Renderer::Impl::UseSpriteProgram(const glm::mat4& viewProjection) {
    glUseProgram(spriteProgram.Get());
    glUniformMatrix4fv(spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(spriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);
}

FrameView Renderer::Impl::MakeView(glm::ivec2 drawable) const {
    FrameView view;
    view.drawable = drawable;
    view.clearColor = settings.background;
    const Camera* camera = Camera::Main();
    // With no main camera, the first one listed is used.
    if (camera == nullptr && !Camera::AllCameras().empty()) {
        camera = Camera::AllCameras().front();
    }
    if (camera != nullptr) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix(glm::vec2(drawable));
        view.eye = camera->Position();
        view.orthographic = camera->Orthographic();
        if (camera->clearFlags == CameraClear::Color) {
            view.clearColor = camera->clearColor;
        }
    } else {
        // No camera yet: a look from the front and above at the origin, so a bare scene still shows.
        view.eye = {0.0f, 6.0f, 8.0f};
        view.view = glm::lookAt(view.eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
        view.projection = glm::perspective(glm::radians(40.0f), aspect, 0.1f, 200.0f);
    }
    // The inverse view's columns are the camera's axes in world space; the camera looks down its
    // negative z, hence the minus on forward.
    glm::mat4 toWorld = glm::inverse(view.view);
    view.right = glm::normalize(glm::vec3(toWorld[0]));
    view.up = glm::normalize(glm::vec3(toWorld[1]));
    view.forward = -glm::normalize(glm::vec3(toWorld[2]));
    view.viewProjection = view.projection * view.view;
    // World units per pixel: for an orthographic view 10 units high on 1000 pixels, [1][1] is 0.2
    // and the result 0.01. In perspective the value holds at distance 1 and grows with distance.
    view.unitsPerPixel = 2.0f / (view.projection[1][1] * static_cast<float>(drawable.y));
    return view;
}

// Paints the backdrop across the full display, column included; Frame then clears the column and
// draws it anew.
void Renderer::Impl::DrawBands(glm::ivec2 display, const ScreenColumn& column) {
    // The same camera over the whole display: the column's part of it is exactly the column's own view.
    FrameView wide = MakeView(display);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(wide, false, true);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    bands.Clear();
    const AtlasRegion& white = sprites.White();
    // All corners share one point of the white region, so the vertex colour alone decides the
    // shade.
    glm::vec2 uv(white.uv.x, white.uv.y);
    uint32_t shade = PackPremultiplied({0.0f, 0.0f, 0.0f, settings.bandShade});
    auto band = [&](float x0, float x1) {
        // Here y runs downwards, so h is the bottom edge and the corners keep the order AddQuad
        // asks for.
        float h = static_cast<float>(display.y);
        BatchVertex quad[4] = {{{x0, h, 0.0f}, uv, shade},
                               {{x1, h, 0.0f}, uv, shade},
                               {{x1, 0.0f, 0.0f}, uv, shade},
                               {{x0, 0.0f, 0.0f}, uv, shade}};
        bands.AddQuad(SpriteTexture(white.page), quad);
    };
    // On a display 1000 wide with a column 400 wide at 300, the bands cover 0 to 300 and 700 to
    // 1000.
    band(0.0f, static_cast<float>(column.origin.x));
    band(static_cast<float>(column.origin.x + column.size.x), static_cast<float>(display.x));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseSpriteProgram(
        glm::ortho(0.0f, static_cast<float>(display.x), static_cast<float>(display.y), 0.0f, -1.0f, 1.0f));
    stats.drawCalls += bands.Draw();
    glUseProgram(0);
}

void Renderer::Impl::Frame(glm::ivec2 drawable) {
    drawable = glm::max(drawable, glm::ivec2(1));
    // The passes add to drawCalls, so the counts must start from zero each frame.
    stats = RenderStats();
    // The game's own column when it is drawing this display (its layout may be a test's, see
    // Screen::SetSize); otherwise the standard one.
    const ScreenColumn column =
        Screen::DisplaySize() == drawable ? Screen::Column() : Screen::ColumnOf(drawable);
    const bool banded = column.size != drawable;
    FrameView view = MakeView(column.size);
    // GL counts window rows from the bottom.
    view.viewportOrigin = {column.origin.x, drawable.y - column.origin.y - column.size.y};

    // Gather first: painting a glyph on first use changes atlas pages, uploaded before anything draws.
    PaintSpritesFor(column.size);
    GatherShadows(view);
    GatherWorld(view);
    GatherUi(view);
    gl::LibraryAllocationScope library;
    SyncTextures();

    glViewport(0, 0, drawable.x, drawable.y);
    // glClear obeys both the scissor and the depth mask, so either one left over from earlier
    // drawing would spoil the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glm::vec4 clear = view.clearColor;
    if (banded) {
        // What no backdrop covers in the bands shows the clear colour, shaded like the rest of them.
        clear = glm::vec4(glm::vec3(clear) * (1.0f - settings.bandShade), 1.0f);
    }
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (banded) {
        DrawBands(drawable, column);
        // The column starts from its own clear, as if it were the whole screen.
        glEnable(GL_SCISSOR_TEST);
        // The viewport does not limit glClear; the scissor keeps this one off the finished bands.
        glScissor(view.viewportOrigin.x, view.viewportOrigin.y, column.size.x, column.size.y);
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        glDepthMask(GL_TRUE);
        // Depth goes too, so the backdrop drawn for the bands cannot hide anything in the column.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(view.viewportOrigin.x, view.viewportOrigin.y, column.size.x, column.size.y);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    DrawMeshes(view, false);

    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added as it is; multiplying by alpha again would
    // darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against opaque depth but write none, so they cannot cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(shadowProgram.Get());
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the viewer; lying in the floor's plane, they would
    // otherwise flicker against it.
    glPolygonOffset(-1.0f, -4.0f);
    stats.drawCalls += shadows.Draw();
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Culling returns so that a see-through mesh does not show its own far side.
    glEnable(GL_CULL_FACE);
    DrawMeshes(view, true);
    glDisable(GL_CULL_FACE);

    UseSpriteProgram(view.viewProjection);
    stats.drawCalls += world.Draw();

    // The UI covers the scene whatever its depth, so its order in the batch decides what lies on
    // top.
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with y downwards from the column's top-left corner, since the
    // viewport is still the column.
    glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(column.size.x), static_cast<float>(column.size.y),
                                  0.0f, -1.0f, 1.0f);
    UseSpriteProgram(screen);
    stats.drawCalls += ui.Draw();
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}

}  // namespace platform
