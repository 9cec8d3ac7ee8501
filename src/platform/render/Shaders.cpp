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
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uHeightRange;  // mesh bottom, 1 / mesh height
uniform vec4 uColorBottom;
uniform vec4 uColorTop;
uniform vec3 uEmission;
uniform float uGloss;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform float uOrthographic;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float height = clamp((aPosition.y - uHeightRange.x) * uHeightRange.y, 0.0, 1.0);
    vec4 base = mix(uColorBottom, uColorTop, height);
    vec3 toEye = uOrthographic > 0.5 ? -uViewForward : normalize(uEye - world.xyz);
    float wrap = clamp(dot(n, uToLight) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient * 0.58 + uLightColor * (wrap * wrap) * 0.52);
    vec3 halfway = normalize(uToLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(12.0, 80.0, uGloss)) * uGloss * 0.55;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 colour = min(lit + vec3(highlight + rim) + uEmission, vec3(1.0));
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

}  // namespace platform::shaders
