// Text: a UTF-8 label laid out in its rectangle (size, alignment, wrapping, line spacing, best fit).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextLayout.hpp"

namespace platform {

class ComponentRegistry;

// Layout goes through FontMetrics::Current(), so the window and headless runs place every glyph alike.
// The mesh holds one quad per drawn glyph (see UiMesh::glyphs); the renderer fills each from its glyph
// atlas at UiMesh::fontSize. The layout is cached and redone only when the text, a setting, the
// rectangle's size or the installed metrics change (a colour change rebuilds the quads only).
//
// Template type "Text", every field optional:
//   {"type": "Text", "text": "", "color": "#323232", "raycastTarget": true, "fontSize": 40,
//    "fontStyle": "Normal" | "Bold", "alignment": "UpperLeft" | "UpperCenter" | ... | "LowerRight",
//    "horizontalOverflow": "Wrap" | "Overflow", "verticalOverflow": "Truncate" | "Overflow",
//    "lineSpacing": 1, "bestFit": false, "minSize": 10, "maxSize": 40}
class Text : public Cloneable<Text, Graphic> {
public:
    Text();
    Text(const Text& other);
    ~Text() override;

    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    [[nodiscard]] const TextSettings& Settings() const { return m_settings; }
    void SetSettings(const TextSettings& settings);
    void SetFontSize(float size);
    void SetAlignment(TextAnchor alignment);

    // The layout for the current rectangle (best fit's size in fontSize).
    const TextLayoutResult& Layout();
    // The font size actually used (equals Settings().fontSize unless best fit is on).
    [[nodiscard]] float RenderedFontSize() { return Layout().fontSize; }

    [[nodiscard]] std::string_view AnimationTargetName() const override { return "Text"; }

protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    [[nodiscard]] bool GeometryStale() const override;

private:
    friend void RegisterText(ComponentRegistry& registry);

    std::string m_text;
    TextSettings m_settings;
    std::u32string m_codePoints;
    bool m_layoutDirty = true;
    UiRect m_layoutRect;
    unsigned m_metricsGeneration = 0;
    TextLayoutResult m_layout;
};

void RegisterText(ComponentRegistry& registry);

}  // namespace platform
