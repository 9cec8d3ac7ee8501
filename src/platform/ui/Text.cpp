// Text: settings, the cached layout and its glyph quads.
#include "platform/ui/Text.hpp"

#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Utf8.hpp"

namespace platform {

namespace {
// Dark grey, readable on the light panels; templates set their own.
constexpr glm::vec4 kDefaultTextColor{0.196f, 0.196f, 0.196f, 1.0f};
}  // namespace

Text::Text() {
    SetColor(kDefaultTextColor);
}

// The cached layout and code points are not copied; the new object works out its own from the text
// and settings.
Text::Text(const Text& other)
    : Cloneable<Text, Graphic>(other), m_text(other.m_text), m_settings(other.m_settings) {}

Text::~Text() = default;

void Text::SetText(std::string_view text) {
    // Setting the same text again costs only a comparison, with no new layout or mesh.
    if (text != m_text) {
        // In place: a text that changes often (a list row) reuses its buffer.
        m_text.assign(text);
        m_layoutDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetSettings(const TextSettings& settings) {
    if (!(settings == m_settings)) {
        m_settings = settings;
        m_layoutDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetFontSize(float size) {
    // Edits a copy and passes it to SetSettings, whose comparison decides whether anything has to
    // be laid out again.
    TextSettings settings = m_settings;
    settings.fontSize = size;
    SetSettings(settings);
}

void Text::SetAlignment(TextAnchor alignment) {
    TextSettings settings = m_settings;
    settings.alignment = alignment;
    SetSettings(settings);
}

// Returns the cached layout, bringing it up to date first. Text, settings, rectangle size and font
// metrics decide the line breaks and glyph places, so a change in any of them means a full layout.
// The reference points at the member, so a later call can change what it shows.
const TextLayoutResult& Text::Layout() {
    UiRect rect = rectTransform().Rect();
    if (m_layoutDirty || rect.size != m_layoutRect.size || m_metricsGeneration != FontMetrics::Generation()) {
        // A new size or new metrics leave the characters as they were, so the decoded code points
        // are reused. Clearing first matters because the vector still holds the previous text.
        if (m_layoutDirty) {
            m_codePoints.clear();
            DecodeUtf8(m_text, m_codePoints);
        }
        const FontMetrics& metrics = FontMetrics::Current();
        LayoutText(m_codePoints, m_settings, rect, metrics, m_layout);
        m_layoutDirty = false;
        m_layoutRect = rect;
        // Records which metrics the layout was built with; GeometryStale compares against this.
        m_metricsGeneration = FontMetrics::Generation();
        SetVerticesDirty();
    } else if (rect.min != m_layoutRect.min) {
        // Same size, new pivot: shift the glyphs instead of laying them out again.
        glm::vec2 shift = rect.min - m_layoutRect.min;
        for (PlacedGlyph& glyph : m_layout.glyphs) {
            glyph.min += shift;
            glyph.max += shift;
        }
        m_layoutRect = rect;
    }
    return m_layout;
}

// True when the font metrics have changed since the last layout, a change that no setter of this
// object would notice.
bool Text::GeometryStale() const {
    return m_metricsGeneration != FontMetrics::Generation();
}

// Layout must run first: it settles the font size and glyph places that the mesh takes over.
void Text::OnPopulateMesh(UiMesh& mesh) {
    const TextLayoutResult& layout = Layout();
    glm::vec4 color = Color();
    mesh.fontSize = layout.fontSize;
    mesh.bold = m_settings.style == FontStyle::Bold;
    // Each glyph is one quad, with 4 vertices and 6 indices, so 10 glyphs reserve 40 and 60.
    mesh.vertices.reserve(layout.glyphs.size() * 4);
    mesh.indices.reserve(layout.glyphs.size() * 6);
    mesh.glyphs.reserve(layout.glyphs.size());
    for (const PlacedGlyph& glyph : layout.glyphs) {
        mesh.AddRect(glyph.min, glyph.max, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
        // Pushed in step with AddRect, so entry n names the character of quad n; skipping a glyph
        // in one list but not the other would mismatch all that follow.
        mesh.glyphs.push_back(glyph.codePoint);
    }
}

void RegisterText(ComponentRegistry& registry) {
    registry.Register<Text>("Text", [](TemplateFields& fields) {
        auto text = std::make_unique<Text>();
        text->ReadGraphicFields(fields);
        text->m_text = fields.Get<std::string>("text", std::string());
        // A reference into the new object, so the fields below are written directly without
        // passing through the setters.
        TextSettings& s = text->m_settings;
        s.fontSize = fields.Get<float>("fontSize", s.fontSize);
        if (s.fontSize <= 0.0f) {
            fields.Error("fontSize", "must be > 0");
        }
        s.style = fields.Enum<FontStyle>("fontStyle",
                                         {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}, s.style);
        s.alignment = fields.Enum<TextAnchor>("alignment",
                                              {{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}},
                                              s.alignment);
        s.horizontalOverflow = fields.Enum<HorizontalWrapMode>(
            "horizontalOverflow",
            {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
            s.horizontalOverflow);
        s.verticalOverflow = fields.Enum<VerticalWrapMode>(
            "verticalOverflow",
            {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
            s.verticalOverflow);
        s.lineSpacing = fields.Get<float>("lineSpacing", s.lineSpacing);
        s.bestFit = fields.Get<bool>("bestFit", s.bestFit);
        s.minSize = fields.Get<int>("minSize", s.minSize);
        s.maxSize = fields.Get<int>("maxSize", s.maxSize);
        // The limits are checked only when best fit is on; otherwise odd values are accepted.
        if (s.bestFit && (s.minSize < 1 || s.maxSize < s.minSize)) {
            fields.Error("minSize", "best fit needs 1 <= minSize <= maxSize");
        }
        return text;
    });
}

}  // namespace platform
