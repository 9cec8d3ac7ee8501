// The renderer's GLSL sources.
#include "platform/render/Shaders.hpp"

namespace platform::shaders {

std::string_view Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Soft toy-like shading: a hemisphere ambient (warm sky, peach ground), a wrapped key light, a small
// highlight for glossy materials and a faint rim that separates shapes from the backdrop. Colours are
// used as authored (sRGB), so the palette reads on screen as written. Lit per vertex: with a directional
// light and (mostly) an orthographic camera a flat face is lit evenly anyway, the meshes are fine enough
// for round ones, and Mesa's software rasteriser spends half a frame in a per-pixel version.
// Drawn instanced: the transform and the material come per instance (locations 3 to 12), so every
// object of one mesh shape is one draw call.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColorBottom;
layout(location = 11) in vec4 iColorTop;
layout(location = 12) in vec4 iEmissionGloss;
uniform mat4 uViewProjection;
uniform vec2 uHeightRange;  // mesh bottom, 1 / mesh height
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform float uOrthographic;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float height = clamp((aPosition.y - uHeightRange.x) * uHeightRange.y, 0.0, 1.0);
    vec4 base = mix(iColorBottom, iColorTop, height);
    float gloss = iEmissionGloss.a;
    vec3 toEye = uOrthographic > 0.5 ? -uViewForward : normalize(uEye - world.xyz);
    float wrap = clamp(dot(n, uToLight) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient * 0.58 + uLightColor * (wrap * wrap) * 0.52);
    vec3 halfway = normalize(uToLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(12.0, 80.0, gloss)) * gloss * 0.55;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 colour = min(lit + vec3(highlight + rim) + iEmissionGloss.rgb, vec3(1.0));
    vColor = vec4(colour * base.a, base.a);
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kMeshFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A soft disc fading out smoothly from its centre to its rim, worked out per pixel: a few arithmetic
// operations cost Mesa's software rasteriser less than a filtered texture read.
const std::string_view kShadowFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = clamp(1.0 - length(vUv), 0.0, 1.0);
    fragColor = vColor * (a * a * (3.0 - 2.0 * a));
}
)";

}  // namespace platform::shaders
