/*
 * Turns a runtime's scene into a finished picture through OpenGL. Each frame gathers what can be
 * drawn once, then takes the cameras in depth order: each one fits the light, refills the shared
 * shadow map and draws into one shared offscreen target. Post-processing carries that target into
 * the caller's framebuffer, and the 2D overlay goes on top. GL state persists from one pass to the
 * next, so the order of the passes and the state each leaves behind matter. The first camera's
 * matrix is kept for the next frame's motion blur.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Environment.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RibbonBatch.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlOffset.h"
#include "engine/render/gl/GlOverlay.h"
#include "engine/render/gl/GlPostProcess.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace Engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Approximates sRGB decoding with a plain power of 2.2 and drops alpha; a channel of 0.5 becomes
// about 0.218, while 0 and 1 stay as they are.
Vec3 ToLinear(ColorRGBA c) {
  return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}
void SetVec3(int location, Vec3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}
// GL_FALSE means no transpose, so the matrix data must already be column by column. Like every
// glUniform call, this writes to the program in use, so Use comes first.
void SetMat4(int location, const Mat4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, m.Data());
}

// Straight alpha for colour; the picture's own alpha stays opaque.
void BlendAlpha() {
  glEnable(GL_BLEND);
  // The alpha factors keep an opaque target opaque: source alpha 0.3 over 1 gives 0.3 + 1 * 0.7 =
  // 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

double MillisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Uniform locations of the mesh program, looked up once. The constructor fills them by position,
// so the order here and there must change together.
struct MeshUniforms {
  int viewProj, lightViewProj, normalOffset, cameraPos, lightDir, lightColor, ambientSky, ambientGround, fogColor,
      fogRange, fogOn, shadowStrength, shadowsOn, shadowTexel, shadowMap;
};

// The light of one camera's frame, as the shaders take it.
struct FrameLight {
  // While this is false, viewProj and normalOffset keep their defaults and describe no shadow box.
  bool shadows = false;
  Vec3 direction{0, -1, 0};
  Vec3 color;
  float strength = 0;
  Mat4 viewProj;
  // In world units, since it is derived from the world size of a shadow texel.
  float normalOffset = 0;
};

}  // namespace

// Holds GL objects, so it must be created, used and destroyed with the same context current.
struct Renderer::Impl {
  explicit Impl(Options o);
  ~Impl();

  void Render(const Runtime& runtime, int width, int height, unsigned framebuffer, const UiDrawList* overlay);
  void CollectCameras(const Runtime& runtime);
  FrameLight PrepareLight(const Runtime& runtime, const Camera& camera, float aspect) const;
  GlMesh& GpuMesh(const Mesh& m);
  void DrawShadows(const FrameLight& light);
  void DrawCamera(const Runtime& runtime, const Camera& camera, float aspect, const FrameLight& light,
                  const Environment::Settings& env);
  void DrawSky(const Camera& camera, const Mat4& viewProj, const FrameLight& light, const Environment::Settings& env);
  void DrawMeshes(const Camera& camera, const Mat4& viewProj, const FrameLight& light,
                  const Environment::Settings& env);
  void DrawRibbons(const Mat4& viewProj);
  void DrawParticles(const Camera& camera, const Mat4& viewProj);
  void PostProcess(const Runtime& runtime, int width, int height, unsigned framebuffer);

  Options options;
  GlProgram meshProgram, shadowProgram, skyProgram, ribbonProgram, particleProgram;
  MeshUniforms mesh{};
  GlShadowMap shadowMap;
  // All cameras of a frame draw into this one target, which is how a later camera can layer over
  // an earlier one.
  GlRenderTarget scene;
  GlPostProcess post;
  GlOverlay overlay;
  GlStreamBuffer instanceBuffer, shadowInstanceBuffer, ribbonBuffer, particleBuffer;
  // The empty vertex array serves draws without attributes, because a core profile context refuses
  // to draw with none bound.
  GLuint emptyVao = 0, ribbonVao = 0, particleVao = 0, cornerBuffer = 0;
  std::unordered_map<std::uint32_t, std::unique_ptr<GlMesh>> meshes;
  // What every pass of the frame draws, gathered once; the queues pick from it.
  RenderGather gather;
  // Both queues are rebuilt for one camera at a time, so their contents hold only until the next
  // camera is prepared.
  RenderQueue queue, shadowQueue;
  RibbonBatch ribbons;
  ParticleBatch particles;
  // Borrowed pointers, refilled at the start of each Render and sorted by depth.
  std::vector<const Camera*> cameras;
  // View-projection of the lowest-depth camera; the screen effects work from this one alone.
  Mat4 mainViewProj;
  Mat4 previousViewProj;
  // True only when the preceding Render had a camera, and so left a matrix worth blurring from.
  bool hasPrevious = false;
  RenderStats stats;
  bool reportedGlError = false;
};

// Requests for a shadow map below 256 are raised to 256. The body records the vertex layouts once,
// so that drawing only has to bind a vertex array.
Renderer::Impl::Impl(Options o)
    : options(o),
      meshProgram("mesh", GlShaders::MeshVertex, GlShaders::MeshFragment),
      shadowProgram("shadow", GlShaders::ShadowVertex, GlShaders::ShadowFragment),
      skyProgram("sky", GlShaders::FullscreenVertex, GlShaders::SkyFragment),
      ribbonProgram("ribbon", GlShaders::RibbonVertex, GlShaders::RibbonFragment),
      particleProgram("particle", GlShaders::ParticleVertex, GlShaders::ParticleFragment),
      shadowMap(std::max(o.shadowMapSize, 256)),
      scene(true) {
  const GlProgram& m = meshProgram;
  // Listed in the declaration order of MeshUniforms. Every member is an int, so the compiler would
  // not notice two that were swapped.
  mesh = {m.Uniform("uViewProj"),   m.Uniform("uLightViewProj"), m.Uniform("uNormalOffset"),
          m.Uniform("uCameraPos"),  m.Uniform("uLightDir"),      m.Uniform("uLightColor"),
          m.Uniform("uAmbientSky"), m.Uniform("uAmbientGround"), m.Uniform("uFogColor"),
          m.Uniform("uFogRange"),   m.Uniform("uFogOn"),         m.Uniform("uShadowStrength"),
          m.Uniform("uShadowsOn"),  m.Uniform("uShadowTexel"),   m.Uniform("uShadowMap")};
  glGenVertexArrays(1, &emptyVao);

  glGenVertexArrays(1, &ribbonVao);
  glBindVertexArray(ribbonVao);
  // An attribute pointer remembers the array buffer bound when it is set, so the buffer must be
  // bound before the layout is described.
  ribbonBuffer.Bind();
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonBatch::Vertex), GlOffset(0));
  glEnableVertexAttribArray(1);
  // Colour follows the three position floats, at byte 12 of a 28-byte vertex.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonBatch::Vertex), GlOffset(3 * sizeof(float)));

  // Particles: the corners of one quad, and per instance its centre, size and colour.
  const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glGenBuffers(1, &cornerBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), GlOffset(0));
  // Attribute 0 keeps reading the corner buffer; only the pointers set from here on refer to the
  // instance buffer.
  particleBuffer.Bind();
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBatch::Instance), GlOffset(0));
  // A divisor of 1 advances the attribute once per instance instead of once per vertex, so all six
  // corners of a quad read the same particle.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBatch::Instance), GlOffset(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  // Unbinding keeps later attribute calls from altering the particle layout by accident.
  glBindVertexArray(0);
  cameras.reserve(4);
}

Renderer::Impl::~Impl() {
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteVertexArrays(1, &ribbonVao);
  glDeleteVertexArrays(1, &particleVao);
  glDeleteBuffers(1, &cornerBuffer);
}

// Creates the GPU copy when a mesh id is first met and returns the stored one afterwards. The
// shadow and camera passes share it, so whichever draws a mesh first pays for the creation.
GlMesh& Renderer::Impl::GpuMesh(const Mesh& m) {
  auto it = meshes.find(m.id());
  if (it == meshes.end()) {
    it = meshes.emplace(m.id(), std::make_unique<GlMesh>(m)).first;
  }
  return *it->second;
}

// The component list spans runtimes, so cameras of other runtimes are filtered out here.
void Renderer::Impl::CollectCameras(const Runtime& runtime) {
  cameras.clear();
  for (const Camera* c : ComponentList<Camera>::items()) {
    if (c->runtime() == &runtime) {
      cameras.push_back(c);
    }
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no scratch memory.
  for (std::size_t i = 1; i < cameras.size(); ++i) {
    // The strict comparison leaves cameras of equal depth in list order. Depths 2, 0, 1 become 0,
    // 2, 1 and then 0, 1, 2.
    for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) {
      std::swap(cameras[j], cameras[j - 1]);
    }
  }
}

// Without a light the result is black with shadows off, so the scene is still drawn, by ambient
// light alone. The box is fitted per camera because it follows that camera's view.
FrameLight Renderer::Impl::PrepareLight(const Runtime& runtime, const Camera& camera, float aspect) const {
  FrameLight f;
  const Light* light = ComponentList<Light>::First(&runtime);
  if (light == nullptr) {
    f.color = Vec3{0, 0, 0};
    return f;
  }
  const Quat rotation = light->node().rotation();
  f.direction = rotation * Vec3::Forward();
  // Intensity scales the linear colour, so doubling it doubles the light; scaled before the power
  // it would grow about 4.6 times.
  f.color = ToLinear(light->color) * light->intensity;
  f.strength = Clamp01(light->shadowStrength);
  // Zero strength or distance counts as no shadows, which saves the whole pass and keeps an empty
  // range away from the fit.
  f.shadows = light->shadows && light->shadowDistance > 0.0f && f.strength > 0.0f;
  if (f.shadows) {
    const ShadowFrustum box = ShadowFrustum::Fit(camera, aspect, rotation, light->shadowDistance, shadowMap.size());
    f.viewProj = box.viewProjection();
    // One and a half texels in world units, so the offset follows the map's resolution: a texel of
    // 0.02 units gives 0.03.
    f.normalOffset = box.texelSize() * 1.5f;
  }
  return f;
}

// Expects shadowQueue to have been built for this same light when shadows are on; with them off it
// returns before reading the queue.
void Renderer::Impl::DrawShadows(const FrameLight& light) {
  shadowMap.Bind();
  // glClear respects the depth mask, and the particle pass leaves depth writes off. Without this
  // line the map would keep old depths.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The map is cleared even for a light without shadows, so no depths of an earlier camera remain
  // in it.
  if (!light.shadows) {
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // With culling off both sides of a surface cast, so a single-sided plane blocks light from
  // either direction.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
  // speckle themselves with shadow.
  glPolygonOffset(1.5f, 3.0f);
  shadowProgram.Use();
  SetMat4(shadowProgram.Uniform("uLightViewProj"), light.viewProj);
  const auto& instances = shadowQueue.instances();
  shadowInstanceBuffer.Upload(instances.data(), instances.size() * sizeof(InstanceData));
  for (const DrawBatch& b : shadowQueue.batches()) {
    // All batches share one uploaded buffer; first and count select the batch's own run of
    // instances in it.
    GpuMesh(*b.mesh).DrawInstanced(shadowInstanceBuffer, b.first, b.count);
    ++stats.drawCalls;
    ++stats.meshBatches;
  }
  stats.shadowInstances += static_cast<int>(instances.size());
  // Left on, the offset would also shift the depth of the meshes in the camera pass.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Paints the background before anything else, with depth test and writes off, so everything drawn
// later lands in front of it. Depth writes stay off on return, and DrawMeshes turns them back on
// for opaque batches.
void Renderer::Impl::DrawSky(const Camera& camera, const Mat4& viewProj, const FrameLight& light,
                             const Environment::Settings& env) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyProgram.Use();
  // The inverse takes screen positions back to world space, which gives the direction seen through
  // each pixel.
  SetMat4(skyProgram.Uniform("uInvViewProj"), viewProj.Inverse());
  SetVec3(skyProgram.Uniform("uCameraPos"), camera.position());
  const auto color = [](ColorRGBA c) { return Vec3{c.r, c.g, c.b}; };
  SetVec3(skyProgram.Uniform("uTop"), color(env.skyTopColor));
  SetVec3(skyProgram.Uniform("uHorizon"), color(env.skyHorizonColor));
  SetVec3(skyProgram.Uniform("uGround"), color(env.groundColor));
  SetVec3(skyProgram.Uniform("uSunDir"), light.direction);
  // The sun's brightness is the length of the linear light colour, capped at 1. White at intensity
  // 1 has length 1.73 and is capped; a length of 0.5 gives (0.5, 0.5, 0.45), slightly warm; no
  // light gives black.
  const float sun = std::min(1.0f, light.color.Length());
  SetVec3(skyProgram.Uniform("uSunColor"), Vec3{sun, sun, sun * 0.9f});
  glBindVertexArray(emptyVao);
  // Three vertices without attributes: the vertex shader has to make the positions itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Draws the batches strictly in queue order, which blending depends on: transparent surfaces must
// come after the opaque ones and farthest first.
void Renderer::Impl::DrawMeshes(const Camera& camera, const Mat4& viewProj, const FrameLight& light,
                                const Environment::Settings& env) {
  const auto& instances = queue.instances();
  if (instances.empty()) {
    return;
  }
  instanceBuffer.Upload(instances.data(), instances.size() * sizeof(InstanceData));
  meshProgram.Use();
  SetMat4(mesh.viewProj, viewProj);
  SetMat4(mesh.lightViewProj, light.viewProj);
  glUniform1f(mesh.normalOffset, light.normalOffset);
  SetVec3(mesh.cameraPos, camera.position());
  SetVec3(mesh.lightDir, light.direction);
  SetVec3(mesh.lightColor, light.color);
  SetVec3(mesh.ambientSky, ToLinear(env.ambientSkyColor) * env.ambientIntensity);
  SetVec3(mesh.ambientGround, ToLinear(env.ambientGroundColor) * env.ambientIntensity);
  // Fog fades into the horizon, so distant things melt into the sky behind them.
  SetVec3(mesh.fogColor, ToLinear(env.skyHorizonColor));
  glUniform2f(mesh.fogRange, env.fogStart, env.fogEnd);
  glUniform1f(mesh.fogOn, env.fog ? 1.0f : 0.0f);
  glUniform1f(mesh.shadowStrength, light.strength);
  glUniform1f(mesh.shadowsOn, light.shadows ? 1.0f : 0.0f);
  // The size of one shadow texel in texture coordinates, 1/2048 for a 2048 map.
  const float texel = 1.0f / static_cast<float>(shadowMap.size());
  glUniform2f(mesh.shadowTexel, texel, texel);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
  // The sampler takes the number of the texture unit, so 0 here must agree with GL_TEXTURE0 above.
  glUniform1i(mesh.shadowMap, 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const DrawBatch& b : queue.batches()) {
    if (b.transparent) {
      BlendAlpha();
      // Transparent surfaces are tested against depth but do not write it, so they cannot hide
      // things blended after them.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      // Needed for the first opaque batch too, because the sky pass leaves depth writes off.
      glDepthMask(GL_TRUE);
    }
    GpuMesh(*b.mesh).DrawInstanced(instanceBuffer, b.first, b.count);
    ++stats.drawCalls;
    ++stats.meshBatches;
  }
  stats.meshInstances += static_cast<int>(instances.size());
  // Ribbons and particles come next and set no culling of their own; with it on, those wound the
  // other way would vanish.
  glDisable(GL_CULL_FACE);
}

// Runs after the meshes so that their depth hides ribbons behind them. Ribbons write no depth, so
// overlapping ones blend in list order.
void Renderer::Impl::DrawRibbons(const Mat4& viewProj) {
  const auto& vertices = ribbons.vertices();
  if (vertices.empty()) {
    return;
  }
  ribbonBuffer.Upload(vertices.data(), vertices.size() * sizeof(RibbonBatch::Vertex));
  ribbonProgram.Use();
  SetMat4(ribbonProgram.Uniform("uViewProj"), viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  BlendAlpha();
  glBindVertexArray(ribbonVao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats.drawCalls;
  stats.ribbonVertices += static_cast<int>(vertices.size());
}

void Renderer::Impl::DrawParticles(const Camera& camera, const Mat4& viewProj) {
  const auto& instances = particles.instances();
  if (instances.empty()) {
    return;
  }
  particleBuffer.Upload(instances.data(), instances.size() * sizeof(ParticleBatch::Instance));
  particleProgram.Use();
  SetMat4(particleProgram.Uniform("uViewProj"), viewProj);
  // The camera's right and up axes span each quad, which turns every particle to face the view.
  const Quat r = camera.node().rotation();
  SetVec3(particleProgram.Uniform("uCameraRight"), r * Vec3::Right());
  SetVec3(particleProgram.Uniform("uCameraUp"), r * Vec3::Up());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  BlendAlpha();
  glBindVertexArray(particleVao);
  // Six corner vertices per particle, all in one call: 100 particles make 600 vertices.
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
  ++stats.drawCalls;
  stats.particles += static_cast<int>(instances.size());
}

// Rebuilds the view-dependent batches from the shared gather, then draws from background to
// blended effects. PrepareLight and DrawShadows must have run for this camera, since DrawMeshes
// reads the shadow map.
void Renderer::Impl::DrawCamera(const Runtime& runtime, const Camera& camera, float aspect, const FrameLight& light,
                                const Environment::Settings& env) {
  // The view matrix applies first, then the projection, so the product takes world points straight
  // to clip space.
  const Mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
  const auto prepareStart = SteadyClock::now();
  queue.Build(gather, viewProj, camera.position(), RenderQueue::Pass::Camera);
  ribbons.Build(&runtime, camera.position());
  particles.Build(&runtime);
  stats.culled += queue.culledCount();
  stats.prepareMilliseconds += MillisecondsSince(prepareStart);

  // Takes drawing back from the shadow map to the scene target.
  scene.Bind();
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    // Colour needs no clear here because the sky covers the whole target.
    case Camera::ClearFlags::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(camera, viewProj, light, env);
      break;
    case Camera::ClearFlags::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the picture of the earlier cameras and forgets their depth, so this camera draws over
    // all of it.
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }
  DrawMeshes(camera, viewProj, light, env);
  DrawRibbons(viewProj);
  DrawParticles(camera, viewProj);
  // The list is sorted, so the front is the camera of lowest depth.
  if (&camera == cameras.front()) {
    mainViewProj = viewProj;
  }
}

void Renderer::Impl::PostProcess(const Runtime& runtime, int width, int height, unsigned framebuffer) {
  const PostProcessVolume::Combined effects = PostProcessVolume::Combine(&runtime);
  GlPostProcess::Settings s;
  s.antialiasing = options.antialiasing;
  s.chromaticAberration = effects.chromaticAberration;
  // The first frame has no previous one to blur from.
  s.blurScale = effects.motionBlur && hasPrevious ? effects.shutterAngle / 360.0f : 0.0f;
  s.blurSamples = effects.sampleCount;
  // Together the two matrices show motion: the inverse takes a pixel to its world point, and the
  // previous matrix tells where that point was on screen a frame ago.
  s.inverseViewProjection = mainViewProj.Inverse();
  s.previousViewProjection = previousViewProj;
  stats.drawCalls += post.Apply(scene, framebuffer, width, height, s);
}

void Renderer::Impl::Render(const Runtime& runtime, int width, int height, unsigned framebuffer, const UiDrawList* ui) {
  stats = {};
  // A minimised window may report 0 by 0; at least one pixel keeps the target valid and the aspect
  // free of a division by zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  scene.Resize(width, height);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  CollectCameras(runtime);
  if (cameras.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // After a frame without cameras the stored matrix is stale, so the next picture starts without
    // blur.
    hasPrevious = false;
  } else {
    const Environment::Settings& env = Environment::For(&runtime);
    const auto gatherStart = SteadyClock::now();
    // Collected once for all cameras; each queue then picks from it for its own view.
    gather.Collect(&runtime);
    stats.prepareMilliseconds += MillisecondsSince(gatherStart);
    for (const Camera* camera : cameras) {
      const auto prepareStart = SteadyClock::now();
      const FrameLight light = PrepareLight(runtime, *camera, aspect);
      if (light.shadows) {
        shadowQueue.Build(gather, light.viewProj, camera->position(), RenderQueue::Pass::Shadow);
      }
      stats.prepareMilliseconds += MillisecondsSince(prepareStart);
      // The shadow map is shared, so each camera must be drawn before the next one refills it.
      // Rendering all shadows first would leave only the last camera's.
      DrawShadows(light);
      DrawCamera(runtime, *camera, aspect, light, env);
    }
    PostProcess(runtime, width, height, framebuffer);
    // Must follow PostProcess, which still needs the matrix of the frame before.
    previousViewProj = mainViewProj;
    hasPrevious = true;
  }
  if (ui != nullptr) {
    // The overlay is drawn after the screen effects, so they do not touch it, and it also appears
    // over the black picture of a scene without cameras.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    stats.drawCalls += overlay.Draw(*ui, width, height);
    stats.uiVertices = static_cast<int>(ui->vertices().size());
  }
  glBindVertexArray(0);
  const GLenum error = glGetError();
  // Only the first error of this renderer is logged, since a lasting fault would otherwise fill
  // the log every frame.
  if (error != GL_NO_ERROR && !reportedGlError) {
    reportedGlError = true;
    Log::Error("OpenGL reported error 0x{:x} while drawing a frame", static_cast<unsigned>(error));
  }
}

Renderer::Renderer() : Renderer(Options{}) {}
Renderer::Renderer(Options options) : _impl(std::make_unique<Impl>(options)) {}
// Defined here, where Impl is complete; unique_ptr could not delete it from the header.
Renderer::~Renderer() = default;

void Renderer::Render(const Runtime& runtime, int width, int height, unsigned framebuffer, const UiDrawList* overlay) {
  _impl->Render(runtime, width, height, framebuffer, overlay);
}

// Reallocates the image only when its size differs, so repeated captures of one size reuse the
// storage.
void Renderer::ReadPixels(unsigned framebuffer, int width, int height, Image& into) const {
  if (into.width() != width || into.height() != height) {
    into = Image(width, height);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // A window's own framebuffer has a back buffer, while a framebuffer object has colour
  // attachments; naming the wrong kind is a GL error.
  glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // OpenGL delivers the bottom row first, and the rows are stored in that order.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void Renderer::Finish() const {
  glFinish();
}

// Describes the latest Render; the next one overwrites the same object, so copy it to keep the
// numbers.
const RenderStats& Renderer::stats() const {
  return _impl->stats;
}

}  // namespace Engine
