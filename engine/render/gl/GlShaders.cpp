/*
 * Holds the GLSL sources for meshes, shadows, sky, ribbons, particles, post-processing and the
 * overlay. Sources used together must agree on the names and types of the values passed between
 * them, and the fixed attribute locations must match the vertex arrays set up in C++: GlMesh feeds
 * MeshVertex and GlOverlay feeds UiVertex. FullscreenVertex supplies `vUv` to the anti-aliasing
 * and effects passes. MeshFragment lights in linear space and encodes with a power of 1/2.2 at its
 * end; the sky, ribbon and particle shaders write their colours without that step.
 */
#include "engine/render/gl/GlShaders.h"

namespace Engine::GlShaders {

// Instances carry the rows of their model matrix, so the vertex shader builds the world position with three dot
// products, and the normal with the cofactor matrix (the inverse transpose up to scale) made of three cross products.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iExtra;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vExtra;
out vec4 vLightPos;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float handedness = sign(dot(c0, cross(c1, c2)));
  vec3 n = normalize(cofactor * aNormal) * handedness;
  vWorldPos = world;
  vNormal = n;
  vColor = iColor;
  vExtra = iExtra;
  vLightPos = uLightViewProj * vec4(world + n * uNormalOffset, 1.0);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The `w` of `vExtra` carries bit flags, rounded to an integer: 1 for lit, 2 for receiving
// shadows, so 3 means both. Its rgb is added after lighting, as a glow that shadows do not dim.
// Shadows scale only the diffuse and specular light; at strength 0.6 a fully shadowed point keeps
// 0.4 of them. Points outside the shadow map count as lit. Shoulder turns 1.0 into about 0.93. Fog
// is mixed before encoding, so its colour must be linear; with a range of 10 to 30, a distance of
// 20 gives half fog.
const char* const MeshFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vExtra;
in vec4 vLightPos;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
uniform float uShadowStrength;
uniform float uShadowsOn;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// Exact below 0.8, then a soft shoulder toward 1: brightly lit surfaces keep their colour instead of clipping to
// white. Unlit surfaces skip it, so they show their colour exactly.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

float Shadow() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
    return 1.0;
  }
  // 4x4 taps of the hardware's 2x2 comparison filter: soft edges without a blurred contact shadow.
  float sum = 0.0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
      sum += textureLod(uShadowMap, vec3(p.xy + offset, p.z), 0.0);
    }
  }
  return sum / 16.0;
}

void main() {
  vec3 albedo = ToLinear(vColor.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) {
    n = -n;
  }
  int flags = int(vExtra.w + 0.5);
  bool lit = (flags & 1) != 0;
  bool receives = (flags & 2) != 0;
  vec3 color = albedo;
  if (lit) {
    vec3 l = -uLightDir;
    float shadow = (receives && uShadowsOn > 0.5) ? mix(1.0, Shadow(), uShadowStrength) : 1.0;
    float diffuse = max(dot(n, l), 0.0) * shadow;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * 0.12 * shadow * step(0.0, dot(n, l));
    // A faint light on the edges facing away from the camera keeps shapes apart from the background.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    color = Shoulder(albedo * (ambient + uLightColor * diffuse) + uLightColor * specular + ambient * rim);
  }
  color += ToLinear(vExtra.rgb);
  float dist = length(vWorldPos - uCameraPos);
  float fog = uFogOn * clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(pow(min(color, vec3(1.0)), vec3(1.0 / 2.2)), vColor.a);
}
)";

// Places vertices with the same three dot products as MeshVertex, and both need the same
// `uLightViewProj`, or stored and compared depths would not match. Only MeshVertex shifts its
// light-space point along the normal, by `uNormalOffset`, which moves the lookup off the surface
// so that it does not shadow itself. Location 1, the normal, is not read.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Nothing to compute: the depth is written by the fixed part of the pipeline and there is no
// colour output.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; vUv runs 0..1 over it.
const char* const FullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each pixel's far-plane point is unprojected, and subtracting the camera position gives the view
// direction. It reads `vUv` as FullscreenVertex writes it; that triangle lies at clip depth 0, not
// at the far plane, so a depth test would not put the sky behind the scene. Below the horizon the
// ground colour is complete at a `dir.y` of -0.25, about 14 degrees down. `uSunDir` points away
// from the sun, hence the minus; the power of 600 makes the small disc and the power of 12 the
// wide glow.
const char* const SkyFragment = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float up = dir.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.55))
                         : mix(uHorizon, uGround, smoothstep(0.0, 0.25, -up));
  float sun = max(dot(dir, -uSunDir), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 0.6 + pow(sun, 12.0) * 0.08);
  fragColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix; colours blend between
// vertices.
const char* const RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Passes the colour through unchanged; its alpha has an effect only while blending is on.
const char* const RibbonFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Builds a quad facing the camera by moving each corner along the camera's right and up vectors.
// `iPositionSize.w` scales the corner, so a corner coordinate of 0.5 lies half of `w` from the
// centre and gives a `vCorner` of 1, the edge of the disc in ParticleFragment.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
  vCorner = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Draws a soft disc: solid up to a distance of 0.55, half transparent at 0.775 and gone at 1.
// Pixels beyond that, such as the quad's corners at about 1.41, are discarded and so write neither
// colour nor depth.
const char* const ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  float a = 1.0 - smoothstep(0.55, 1.0, d);
  if (a <= 0.0) {
    discard;
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The well-known compact FXAA: blends along the edge direction found from the luma of the four diagonal neighbours.
const char* const AntialiasFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 nw = texture(uColor, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
  vec3 ne = texture(uColor, vUv + vec2(1.0, -1.0) * uTexel).rgb;
  vec3 sw = texture(uColor, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
  vec3 se = texture(uColor, vUv + vec2(1.0, 1.0) * uTexel).rgb;
  vec3 m = texture(uColor, vUv).rgb;
  float lNw = Luma(nw), lNe = Luma(ne), lSw = Luma(sw), lSe = Luma(se), lM = Luma(m);
  float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
  float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
  if (lMax - lMin < max(0.0312, lMax * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * 0.25 * (1.0 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uColor, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uColor, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uColor, vUv - dir * 0.5).rgb + texture(uColor, vUv + dir * 0.5).rgb);
  float lB = Luma(b);
  fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

// Motion blur from the camera's movement (each pixel's world point is reprojected with the previous frame's
// view-projection) and chromatic aberration (red and blue pulled apart toward the edges), in one pass.
const char* const EffectsFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform mat4 uInvViewProj;
uniform mat4 uPrevViewProj;
uniform float uBlurScale;
uniform int uSamples;
uniform float uAberration;
out vec4 fragColor;
void main() {
  vec2 velocity = vec2(0.0);
  if (uBlurScale > 0.0) {
    float depth = texture(uDepth, vUv).r;
    vec4 world = uInvViewProj * vec4(vUv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    world /= world.w;
    vec4 previous = uPrevViewProj * world;
    vec2 previousUv = previous.xy / previous.w * 0.5 + 0.5;
    velocity = (vUv - previousUv) * uBlurScale;
    float len = length(velocity);
    if (len > 0.06) {
      velocity *= 0.06 / len;
    }
  }
  vec2 fringe = (vUv - 0.5) * uAberration * 0.025;
  int samples = uBlurScale > 0.0 ? max(uSamples, 2) : 1;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < samples; ++i) {
    float t = samples > 1 ? float(i) / float(samples - 1) - 0.5 : 0.0;
    vec2 uv = vUv + velocity * t;
    sum.r += texture(uColor, uv - fringe).r;
    sum.g += texture(uColor, uv).g;
    sum.b += texture(uColor, uv + fringe).b;
  }
  fragColor = vec4(sum / float(samples), 1.0);
}
)";

// Maps pixels to clip space with y pointing up and the origin at the bottom left: on a 1280x720
// screen, (640, 180) becomes (0, -0.5). This is why UiDrawList gives `v0` to the upper edge,
// `yMax`. The settings are flat because all six vertices of a quad share them.
const char* const UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The limits 0.5 and 1.5 separate the modes 0, 1 and 2 set by UiDrawList. For a rectangle with
// half sizes 50 and 20 and radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so alpha is
// 0.5; half a pixel further in it is 1. For glyphs `vParams.z` is the spread in screen pixels: at
// 4 the field changes by 1/8 per pixel and w is 1/16, so the ramp of 2w spans one pixel. The
// vignette divides by the square root of 2 so that the corners lie at 1.
const char* const UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float alpha;
  if (vParams.x < 0.5) {
    // Rounded rectangle: vUv is the pixel's offset from the centre; one pixel of smoothing on the edge.
    vec2 q = abs(vUv) - vParams.zw + vParams.y;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.y;
    alpha = clamp(0.5 - d, 0.0, 1.0);
  } else if (vParams.x < 1.5) {
    float d = texture(uFont, vUv).r;
    float threshold = 0.5 - vParams.y;
    // One screen pixel of smoothing, whatever the size the glyph is drawn at.
    float w = clamp(0.5 / max(vParams.z * 2.0, 1e-3), 0.01, 0.25);
    alpha = smoothstep(threshold - w, threshold + w, d);
  } else {
    float r = length(vUv) / 1.41421356;
    alpha = smoothstep(vParams.y, vParams.z, r);
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace Engine::GlShaders
