// GLSL bodies of the GL back end, without the version line (GlShaderProgram adds it). They keep to
// what GLSL 3.30 and GLSL ES 3.00 share, so the same text runs on desktop and on phones. Attribute
// locations match GlVertexLayout.hpp.
#pragma once

namespace engine::render::shaders {

// Locations 0 to 2 come from the mesh and 3 to 8 from the instance, whose four vectors are the
// columns of its model matrix. For a scale of (2, 1, 1) the cofactor matrix is diagonal (1, 2, 2),
// so normal (1, 1, 0) becomes (1, 2, 0), still at right angles to the stretched surface direction
// (2, -1, 0). The result is not unit length; the fragment shader normalises it. vShadowPosition
// stays in clip space for the same reason of division per pixel.
inline constexpr const char* SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aInstanceColour;
layout(location = 8) in vec2 aMaterial;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColour;
out vec2 vMaterial;
out vec4 vShadowPosition;

void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals through non-uniform scale without an inverse; the sign
    // keeps them outward for mirroring transforms.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handedness = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vNormal = handedness * (cofactor * aNormal);
    vWorldPosition = world.xyz;
    vColour = aColour * aInstanceColour;
    vMaterial = aMaterial;
    vShadowPosition = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Unlit instances (vMaterial.y) return early, skipping fog as well as light. Sunlit averages nine
// depth comparisons around the pixel and treats points beyond the shadow map as lit; its bias runs
// from 0.0008 facing the sun to 0.004 edge-on. A point light at half its range keeps (1 - 0.25)
// squared, about 0.56, and reaches zero at the full range. Fog is squared too, so halfway along
// the fog range it covers a quarter. The two ends of uFogRange must differ, and the light arrays
// must match MaxShadedPointLights.
inline constexpr const char* SceneFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColour;
in vec2 vMaterial;
in vec4 vShadowPosition;

uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointLightCount;
uniform vec4 uPointLightPositionRange[8];
uniform vec3 uPointLightColour[8];
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;

layout(location = 0) out vec4 oColour;

float Sunlit(float facing)
{
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // Surfaces at a grazing angle to the sun need more bias against self-shadowing.
    float bias = mix(0.004, 0.0008, facing);
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
        }
    }
    return lit / 9.0;
}

void main()
{
    vec3 base = vColour.rgb;
    if (vMaterial.y > 0.5) {
        oColour = vec4(base, vColour.a);
        return;
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float facing = max(dot(n, uTowardsSun), 0.0);
    if (facing > 0.0) {
        light += uSunColour * facing * Sunlit(facing);
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointLightCount) {
            break;
        }
        vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
        float distance = length(toLight);
        float reach = clamp(1.0 - pow(distance / uPointLightPositionRange[i].w, 2.0), 0.0, 1.0);
        float lambert = distance > 1e-4 ? max(dot(n, toLight / distance), 0.0) : 1.0;
        light += uPointLightColour[i] * reach * reach * lambert;
    }
    vec3 lit = base * light + base * vMaterial.x;
    float fog = clamp((distance(vWorldPosition, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    oColour = vec4(mix(lit, uFogColour, fog * fog), vColour.a);
}
)";

// One triangle over the whole screen at the far plane; each pixel looks up the sky along its view ray.
inline constexpr const char* SkyVertex = R"(
out vec2 vScreen;

void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vScreen = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane and subtracts the camera position to get its view ray.
// The exponent 0.55 brings the zenith colour in early: at a ray height of 0.25 it already has a
// share of about 0.47. Looking straight at the sun adds 1.15 times its colour. Fog is mixed in
// last, so it covers the glow as well: fully below -0.06, half at -0.02 and not at all above 0.02.
inline constexpr const char* SkyFragment = R"(
in vec2 vScreen;

uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenithColour;
uniform vec3 uHorizonColour;
uniform vec3 uFogColour;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;

layout(location = 0) out vec4 oColour;

void main()
{
    vec4 far = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
    float up = ray.y;
    vec3 sky = mix(uHorizonColour, uZenithColour, pow(clamp(up, 0.0, 1.0), 0.55));
    // A soft glow around the sun, and the fog colour below the horizon where the ground runs out.
    float sun = max(dot(ray, uTowardsSun), 0.0);
    sky += uSunColour * (pow(sun, 64.0) * 0.35 + pow(sun, 900.0) * 0.8);
    sky = mix(sky, uFogColour, 1.0 - smoothstep(-0.06, 0.02, up));
    oColour = vec4(sky, 1.0);
}
)";

// Takes the same attribute locations as SceneVertex, so one mesh and instance buffer serve both
// passes. Its position must keep matching vShadowPosition there, or shadows would drift away from
// the objects casting them.
inline constexpr const char* ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uShadowMatrix;

void main()
{
    gl_Position = uShadowMatrix * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the shadow framebuffer has no colour attachment; depth is written without any help
// from the shader.
inline constexpr const char* ShadowFragment = R"(
void main()
{
}
)";

// Particles blend premultiplied (one, one minus source alpha), so additive ones (coverage written to
// colour only) and covering ones share one draw. aLook: rotation, width fraction, flags (1 on the
// ground, 2 paper card, 4 additive).
inline constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec3 aCorner;
layout(location = 3) in vec4 aCentreSize;
layout(location = 4) in vec4 aColour;
layout(location = 5) in vec4 aLook;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;

out vec2 vOffset;
out vec4 vColour;
out float vPaper;
out float vAdditive;

void main()
{
    int flags = int(aLook.z + 0.5);
    float c = cos(aLook.x);
    float s = sin(aLook.x);
    vec2 corner = vec2(aCorner.x * aLook.y, aCorner.y);
    corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    bool onGround = (flags & 1) != 0;
    vec3 right = onGround ? vec3(1.0, 0.0, 0.0) : uCameraRight;
    vec3 up = onGround ? vec3(0.0, 0.0, 1.0) : uCameraUp;
    vec3 world = aCentreSize.xyz + (right * corner.x + up * corner.y) * aCentreSize.w;
    if (!onGround) {
        // Drawn half its size nearer the camera, so a sprite born on the ground is not cut in half by it.
        vec3 towardsCamera = uCameraPosition - aCentreSize.xyz;
        float distanceToCamera = length(towardsCamera);
        world += towardsCamera / max(distanceToCamera, 1e-4) * min(aCentreSize.w * 0.5, distanceToCamera * 0.5);
    }
    vOffset = aCorner.xy * 2.0;
    vColour = aColour;
    vPaper = (flags & 2) != 0 ? 1.0 : 0.0;
    vAdditive = (flags & 4) != 0 ? 1.0 : 0.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Sprites are solid out to 0.55 of their radius and fade to nothing at 1; paper cards fill their
// whole quad. Colour is multiplied by alpha here, as the blending expects. With alpha 0.5, a
// covering particle writes 0.5 and keeps half of what lies behind it, while an additive one writes
// alpha 0 and keeps all of it.
inline constexpr const char* ParticleFragment = R"(
in vec2 vOffset;
in vec4 vColour;
in float vPaper;
in float vAdditive;

layout(location = 0) out vec4 oColour;

void main()
{
    float coverage = vPaper > 0.5 ? 1.0 : 1.0 - smoothstep(0.55, 1.0, length(vOffset));
    float alpha = vColour.a * coverage;
    if (alpha <= 0.004) {
        discard;
    }
    oColour = vec4(vColour.rgb * alpha, alpha * (1.0 - vAdditive));
}
)";

// HUD vertices: aShape holds, per kind, rect (half width, half height, corner radius), ring (outer
// radius, inner radius, share of the circle drawn clockwise from the top) or glyph (screen pixels per distance-field
// step); aLocal is the offset from the shape's centre in pixels, or the glyph's atlas coordinate.
inline constexpr const char* HudVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColour;
layout(location = 4) in float aKind;

uniform vec2 uScreenSize;

out vec2 vLocal;
out vec4 vShape;
out vec4 vColour;
out float vKind;

void main()
{
    vLocal = aLocal;
    vShape = aShape;
    vColour = aColour;
    vKind = aKind;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Kinds 0, 1 and 2 are told apart at the halfway values, so interpolation error cannot change the
// branch. Each branch gives coverage 0.5 exactly on the outline, which softens edges over about a
// pixel. For a rect of half size 20 by 10 and radius 4, the point (20, 0) has distance 4 - 4 = 0.
// A ring share of 0.25 ends at the right-hand side. In the atlas, 128 is the glyph outline: a
// value of 130 at 0.25 pixels per step gives full coverage. Colour is not premultiplied.
inline constexpr const char* HudFragment = R"(
in vec2 vLocal;
in vec4 vShape;
in vec4 vColour;
in float vKind;

uniform sampler2D uAtlas;

layout(location = 0) out vec4 oColour;

void main()
{
    float coverage;
    if (vKind < 0.5) {
        vec2 q = abs(vLocal) - (vShape.xy - vShape.z);
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        coverage = clamp(0.5 - distance, 0.0, 1.0);
    } else if (vKind < 1.5) {
        float r = length(vLocal);
        coverage = clamp(vShape.x - r + 0.5, 0.0, 1.0) * clamp(r - vShape.y + 0.5, 0.0, 1.0);
        if (vShape.z < 1.0) {
            // Clockwise from the top, in screen pixels (y down); the arc's end is cut one pixel soft.
            float turn = atan(vLocal.x, -vLocal.y) / 6.28318530718;
            turn = turn < 0.0 ? turn + 1.0 : turn;
            coverage *= clamp((vShape.z - turn) * 6.28318530718 * max(r, 1.0) + 0.5, 0.0, 1.0);
        }
    } else {
        float field = texture(uAtlas, vLocal).r * 255.0 - 128.0;
        coverage = clamp(field * vShape.x + 0.5, 0.0, 1.0);
    }
    float alpha = vColour.a * coverage;
    if (alpha <= 0.002) {
        discard;
    }
    oColour = vec4(vColour.rgb, alpha);
}
)";

}  // namespace engine::render::shaders
