// The renderer components' template factories, their live lists, and their registration.
#include "platform/render/RenderComponents.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/LiveList.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace platform {
namespace {

// Shared by meshes and sprites, so both take the same shadow fields with the same defaults.
BlobShadow ReadShadow(TemplateFields& fields) {
    BlobShadow shadow;
    shadow.enabled = fields.Get<bool>("shadow", false);
    shadow.size = fields.Get<float>("shadowSize", 0.0f);
    shadow.opacity = fields.Get<float>("shadowOpacity", shadow.opacity);
    // Presence decides, not the value: a "shadowPlane" of 0 is a real plane at height 0, while
    // leaving it out selects the floor height.
    shadow.hasPlane = fields.Has("shadowPlane");
    shadow.plane = fields.Get<float>("shadowPlane", 0.0f);
    if (shadow.size < 0.0f) {
        fields.Error("shadowSize", "must be 0 (automatic) or more");
    }
    return shadow;
}

}  // namespace

// --- MeshRenderer -------------------------------------------------------------------------------------
MeshRenderer::~MeshRenderer() {
    // An object destroyed while still listed would leave a dangling pointer in the list. After
    // OnDisable the index is already -1 and Remove does nothing.
    LiveList<MeshRenderer>::Remove(this);
}
void MeshRenderer::OnEnable() {
    // Add asserts that the object is not listed yet, so two calls must have an OnDisable between
    // them.
    LiveList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    LiveList<MeshRenderer>::Remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::Live() {
    // This is the list itself, not a copy. Enabling or disabling a renderer while walking it can
    // move entries or reallocate the storage.
    return LiveList<MeshRenderer>::All();
}

// Fields that are absent keep the defaults of MeshSpec and Material, apart from the few set here.
// The new renderer is not in the live list until OnEnable runs.
std::unique_ptr<MeshRenderer> MeshRenderer::FromFields(TemplateFields& fields) {
    auto renderer = std::make_unique<MeshRenderer>();
    MeshSpec& mesh = renderer->mesh;
    // Read first, because the default radius below depends on the kind.
    mesh.kind = fields.Enum<MeshKind>("mesh",
                                      {{"box", MeshKind::Box},
                                       {"roundedBox", MeshKind::RoundedBox},
                                       {"cylinder", MeshKind::Cylinder},
                                       {"sphere", MeshKind::Sphere},
                                       {"quad", MeshKind::Quad},
                                       {"torus", MeshKind::Torus}},
                                      MeshKind::Box);
    mesh.size = fields.Get<glm::vec3>("size", mesh.size);
    // MeshSpec's own 0.5 would turn the default cube of side 1 into a ball, since it is half the
    // side; a rounded box therefore starts at 0.1.
    mesh.radius = fields.Get<float>("radius", mesh.kind == MeshKind::RoundedBox ? 0.1f : mesh.radius);
    mesh.height = fields.Get<float>("height", mesh.height);
    mesh.bevel = fields.Get<float>("bevel", mesh.bevel);
    mesh.tube = fields.Get<float>("tube", mesh.tube);
    mesh.segments = fields.Get<int>("segments", mesh.segments);
    // y may be 0 because a quad does not use it; AddRoundedBox raises such a side to a tiny
    // thickness.
    if (mesh.size.x <= 0.0f || mesh.size.y < 0.0f || mesh.size.z <= 0.0f) {
        fields.Error("size", "sides must be above 0");
    }
    // Checked for each kind, even where the mesh does not use the value, and reported under
    // "radius" whichever of the four is out of range.
    if (mesh.radius <= 0.0f || mesh.height <= 0.0f || mesh.bevel < 0.0f || mesh.tube <= 0.0f) {
        fields.Error("radius", "radius, height and tube must be above 0, bevel at least 0");
    }
    Material& material = renderer->material;
    material.color = fields.Color("color", material.color);
    // Falls back to the colour just read, so a template with only "color" gets no gradient. It has
    // to stay below that line.
    material.topColor = fields.Color("topColor", material.color);
    // Emission has no alpha; the fourth component is dropped.
    material.emission = glm::vec3(fields.Color("emission", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    material.gloss = fields.Get<float>("gloss", material.gloss);
    renderer->shadow = ReadShadow(fields);
    renderer->backdrop = fields.Get<bool>("backdrop", renderer->backdrop);
    return renderer;
}

// --- SpriteRenderer -----------------------------------------------------------------------------------
SpriteRenderer::~SpriteRenderer() {
    // LiveList is a template with one static list per type, so sprites, meshes and texts are
    // listed apart and an index is valid only in its own list.
    LiveList<SpriteRenderer>::Remove(this);
}
void SpriteRenderer::OnEnable() {
    LiveList<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    LiveList<SpriteRenderer>::Remove(this);
}
const std::vector<SpriteRenderer*>& SpriteRenderer::Live() {
    return LiveList<SpriteRenderer>::All();
}

std::unique_ptr<SpriteRenderer> SpriteRenderer::FromFields(TemplateFields& fields, bool billboard) {
    auto renderer = std::make_unique<SpriteRenderer>();
    if (fields.Has("sprite") && fields.Has("glyph")) {
        fields.Error("glyph", "give either \"sprite\" or \"glyph\", not both");
    }
    if (fields.Has("sprite")) {
        std::string path = fields.Get<std::string>("sprite", std::string());
        renderer->sprite = Sprite::Load(path);
        // A missing picture is only logged: the renderer is still returned, with a null sprite
        // that users of it must expect.
        if (renderer->sprite == nullptr) {
            Log::Warning("{0} on '{1}': sprite '{2}' not found; drawn without it", fields.TypeName(),
                         fields.Owner().Name(), path);
        }
    }
    renderer->glyph = fields.Get<std::string>("glyph", std::string());
    renderer->size = fields.Get<glm::vec2>("size", renderer->size);
    renderer->pivot = fields.Get<glm::vec2>("pivot", renderer->pivot);
    renderer->color = fields.Color("color", renderer->color);
    // The parameter is just the default for the type name used in the template; a "billboard"
    // field overrides it.
    renderer->billboard = fields.Get<bool>("billboard", billboard);
    renderer->order = fields.Get<int>("order", 0);
    renderer->shadow = ReadShadow(fields);
    return renderer;
}

// --- TextRenderer -------------------------------------------------------------------------------------
TextRenderer::~TextRenderer() {
    // As with the other renderers, this covers objects destroyed without a preceding OnDisable.
    LiveList<TextRenderer>::Remove(this);
}
void TextRenderer::OnEnable() {
    LiveList<TextRenderer>::Add(this);
}
void TextRenderer::OnDisable() {
    LiveList<TextRenderer>::Remove(this);
}
const std::vector<TextRenderer*>& TextRenderer::Live() {
    return LiveList<TextRenderer>::All();
}

std::unique_ptr<TextRenderer> TextRenderer::FromFields(TemplateFields& fields) {
    // "bold" and "billboard" default to true here, so text faces the camera unless its template
    // says otherwise.
    auto renderer = std::make_unique<TextRenderer>();
    renderer->text = fields.Get<std::string>("text", std::string());
    renderer->size = fields.Get<float>("size", renderer->size);
    renderer->color = fields.Color("color", renderer->color);
    renderer->bold = fields.Get<bool>("bold", true);
    renderer->billboard = fields.Get<bool>("billboard", true);
    renderer->align = fields.Enum<Align>(
        "align", {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}}, Align::Center);
    renderer->order = fields.Get<int>("order", 0);
    // Alpha 0 by default, so text has no visible shadow colour until the template gives one.
    renderer->shadowColor = fields.Color("shadowColor", glm::vec4(0.0f));
    if (renderer->size <= 0.0f) {
        fields.Error("size", "must be above 0");
    }
    return renderer;
}

// Ties each template type name to its factory. A template can use only the names registered here
// for these components, so renaming one breaks the templates that use it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer",
                                    [](TemplateFields& f) { return MeshRenderer::FromFields(f); });
    registry.Register<SpriteRenderer>("SpriteRenderer",
                                      [](TemplateFields& f) { return SpriteRenderer::FromFields(f, false); });
    // The same class under a second name; the two differ only in the default of "billboard".
    registry.Register<SpriteRenderer>("Billboard",
                                      [](TemplateFields& f) { return SpriteRenderer::FromFields(f, true); });
    registry.Register<TextRenderer>("TextRenderer",
                                    [](TemplateFields& f) { return TextRenderer::FromFields(f); });
}

}  // namespace platform
