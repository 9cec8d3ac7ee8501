// AnimatedColor: what an Animator's alpha and colour tracks drive; implemented by graphics and renderers.
#pragma once

#include <glm/vec4.hpp>

#include <string_view>

namespace platform {

// A component that has a colour (RGBA, channels 0..1) an Animator may drive. Implement it beside
// Component: class Image : public Cloneable<Image, Graphic>, public AnimatedColor { ... }.
// The Animator finds it on a track's target object when it binds (Awake, Rebind), so it must already be
// attached by then. Calls come from the Animator's Update, on the main thread.
class AnimatedColor {
public:
    [[nodiscard]] virtual glm::vec4 AnimationColor() const = 0;
    virtual void SetAnimationColor(glm::vec4 color) = 0;
    // Alpha tracks: by default the colour's alpha channel. A component with an alpha but no colour of its
    // own (a canvas group) overrides these two and reports its colour as white with that alpha.
    [[nodiscard]] virtual float AnimationAlpha() const { return AnimationColor().a; }
    virtual void SetAnimationAlpha(float alpha) {
        glm::vec4 color = AnimationColor();
        color.a = alpha;
        SetAnimationColor(color);
    }
    // The name a track's "target" field picks this component by, when one object carries several
    // (for example "Image" and "CanvasGroup"). A track without "target" takes the first one.
    [[nodiscard]] virtual std::string_view AnimationTargetName() const { return {}; }

protected:
    ~AnimatedColor() = default;
};

}  // namespace platform
