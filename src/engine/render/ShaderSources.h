#pragma once
// The renderer's GLSL, in the subset GLSL 3.30 and GLSL ES 3.00 share (ShaderProgram adds the
// version line). Both programs bend the world in the vertex stage: beyond uCurve.x of view
// depth a point sinks by uCurve.y times the square of the extra depth. Depth alone, not the
// distance from the eye: the ground's long boxes (road, verge) have vertices only at their ends,
// and a bend that varied along them would tilt them whole.

#include <string_view>

namespace engine::render::shaders {

inline constexpr std::string_view BEND = R"(
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uCurve;
vec4 BendView(vec4 world) {
    vec4 view = uView * world;
    float beyond = max(view.z - uCurve.x, 0.0);
    view.y -= uCurve.y * beyond * beyond;
    return view;
}
)";

// Instanced lit meshes; with uOutlinePass set, the back faces pushed out across the screen by
// the instance's outline width in pixels, in the instance's outline colour.
inline constexpr std::string_view LIT_VERTEX_INPUTS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iExtra;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
void LoadInstance() {}
)";

// The same inputs for a rasteriser that pays for every instance of an instanced draw as for a
// draw of its own (SwiftShader): the mesh is drawn as many copies in one plain draw, each
// vertex says which copy it belongs to, and the instance's values come from a float texture,
// nine texels an instance, INSTANCES_PER_ROW instances a row.
inline constexpr std::string_view LIT_VERTEX_INPUTS_FETCHED = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCopy;
uniform sampler2D uInstances;
uniform int uFirstInstance;
vec4 iModel0, iModel1, iModel2, iModel3, iColor, iExtra;
vec3 iNormal0, iNormal1, iNormal2;
void LoadInstance() {
    int i = uFirstInstance + int(aCopy + 0.5);
    ivec2 at = ivec2((i % 256) * 9, i / 256);
    iModel0 = texelFetch(uInstances, at, 0);
    iModel1 = texelFetch(uInstances, at + ivec2(1, 0), 0);
    iModel2 = texelFetch(uInstances, at + ivec2(2, 0), 0);
    iModel3 = texelFetch(uInstances, at + ivec2(3, 0), 0);
    iColor = texelFetch(uInstances, at + ivec2(4, 0), 0);
    iExtra = texelFetch(uInstances, at + ivec2(5, 0), 0);
    iNormal0 = texelFetch(uInstances, at + ivec2(6, 0), 0).xyz;
    iNormal1 = texelFetch(uInstances, at + ivec2(7, 0), 0).xyz;
    iNormal2 = texelFetch(uInstances, at + ivec2(8, 0), 0).xyz;
}
)";

inline constexpr std::string_view LIT_VERTEX = R"(
uniform vec2 uViewport;
uniform float uOutlinePass;
uniform vec4 uOutlineColor;
uniform vec3 uLightDirection;
out vec4 vColor;
void main() {
    LoadInstance();
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec4 clip = uProjection * BendView(model * vec4(aPosition, 1.0));
    if (uOutlinePass > 0.5) {
        vec2 screen = (uProjection * vec4(mat3(uView) * normal, 0.0)).xy * uViewport;
        float len = length(screen);
        vec2 dir = len > 1e-6 ? screen / len : vec2(0.0);
        clip.xy += dir * iExtra.x * 2.0 / uViewport * clip.w;
        vColor = vec4(uOutlineColor.rgb, 1.0);
    } else {
        // Lit per vertex: the light is soft and mostly ambient, and flat faces come out the
        // same as per pixel, at a fraction of a software rasteriser's cost.
        float diffuse = max(dot(normal, uLightDirection), 0.0);
        float sky = 0.5 + 0.5 * normal.y;
        vColor = vec4(min(iColor.rgb * (0.5 + 0.12 * sky + 0.42 * diffuse), vec3(1.0)), 1.0);
    }
    gl_Position = clip;
}
)";

inline constexpr std::string_view LIT_FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Instanced textured quads (sprites, glyphs, particles, colour marks): iExtra is the atlas
// rectangle, bottom-left then top-right.
inline constexpr std::string_view QUAD_VERTEX = R"(
out vec2 vUv;
out vec4 vColor;
void main() {
    LoadInstance();
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uProjection * BendView(model * vec4(aPosition, 1.0));
    vUv = mix(iExtra.xy, iExtra.zw, aPosition.xy + 0.5);
    vColor = iColor;
}
)";

inline constexpr std::string_view QUAD_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    // No discard of the clear texels: with depth writes off they leave the picture as it is,
    // and a shader that may discard keeps a software rasteriser from testing depth before it
    // runs (the shadows under the passengers are mostly hidden by them).
    fragColor = vec4(texel.rgb * vColor.rgb, texel.a * vColor.a);
}
)";

// Soft shadows, drawn from their shape rather than read from the atlas: a software rasteriser
// pays for a filtered texture read on every pixel of every shadow, most of which fall on the
// open floor of a full board. iExtra is the shape (see SpriteAtlas::ShadowShape): x the corner's
// radius, y the fade.
inline constexpr std::string_view SHADOW_VERTEX = R"(
out vec2 vAt;
out vec4 vColor;
flat out vec2 vShape;
void main() {
    LoadInstance();
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uProjection * BendView(model * vec4(aPosition, 1.0));
    vAt = 2.0 * aPosition.xy;
    vColor = iColor;
    vShape = iExtra.xy;
}
)";

inline constexpr std::string_view SHADOW_FRAGMENT = R"(
in vec2 vAt;
in vec4 vColor;
flat in vec2 vShape;
layout(location = 0) out vec4 fragColor;
void main() {
    // The distance to the edge of a square of [-1, 1]^2 with corners of radius vShape.x.
    vec2 d = abs(vAt) - vec2(1.0 - vShape.x);
    float edge = length(max(d, vec2(0.0))) + min(max(d.x, d.y), 0.0) - vShape.x;
    fragColor = vec4(vColor.rgb, (1.0 - smoothstep(-vShape.y, 0.0, edge)) * vColor.a);
}
)";

// The UI, in screen pixels over the world: each vertex says how its fragment is coloured (see
// engine/ui/UiDrawList.h), one program per kind of quad so that no fragment pays for another
// kind's work: flat fills, sprites (the atlas or a command's own texture) and distance-field
// text (the font's one-channel field).
inline constexpr std::string_view UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
flat out vec4 vParams;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vParams = aParams;
}
)";

// Quads whose atlas texels are all opaque white: the colour alone.
inline constexpr std::string_view UI_FLAT_FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

inline constexpr std::string_view UI_SPRITE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv);
}
)";

inline constexpr std::string_view UI_TEXT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
flat in vec4 vParams;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    float field = texture(uAtlas, vUv).r;
    float soft = vParams.z;
    float fill = smoothstep(0.5 - soft, 0.5 + soft, field);
    float edge = 0.5 - vParams.y;
    float outer = vParams.y > 0.0 ? smoothstep(edge - soft, edge + soft, field) : fill;
    vec4 ink = vParams.y > 0.0 ? mix(vOutlineColor, vColor, fill) : vColor;
    fragColor = vec4(ink.rgb, ink.a * outer);
}
)";

}  // namespace engine::render::shaders
