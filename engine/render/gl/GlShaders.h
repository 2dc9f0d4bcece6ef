/*
 * Gives the renderer's programs their GLSL text as C strings; extern lets the files that include
 * it share one definition, because a const pointer at namespace scope would otherwise have
 * internal linkage.
 */
#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace Engine::GlShaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const FullscreenVertex;
extern const char* const SkyFragment;
extern const char* const RibbonVertex;
extern const char* const RibbonFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const AntialiasFragment;
extern const char* const EffectsFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

}  // namespace Engine::GlShaders
