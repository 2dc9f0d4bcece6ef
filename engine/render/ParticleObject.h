#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleStore.h"

namespace Engine {

template <class T>
class Fields;

// Bursts of small particles thrown out from its node: each lives a random lifetime, starts at a random speed in a
// cone around the node's +y, falls under gravity, and changes size and colour over its life. Particles live in world
// space, so moving the node later does not drag them along. The simulation runs in scaled time.
class alignas(64) ParticleObject : public Behaviour {
 public:
  enum class RenderMode {
    Billboard,  // soft round dots facing the camera
    Cube,       // small lit cubes that cast shadows, drawn with the scene's instanced cubes
  };

  using Particle = Engine::Particle;

 private:
  // What a playing burst reads every frame comes first: on a line-aligned object these share the line of the
  // behaviour's own state, so that the frame pass over a thousand bursts reads one line of each object besides their
  // particles.
  ParticleRun _run;
  std::uint32_t _listIndex = NotListed;  // in ParticleObjectList
  float _sinceBurst = 0.0f;
  bool _repeating = false;
  bool _hasPlayed = false;
  bool _playPending = false;

 public:
  // Once the last burst has died out, the object destroys itself (for bursts copied from templates).
  bool destroyOnFinish = false;
  // Times the downward 9.81 m/s^2.
  float gravity = 1.0f;
  // Velocity lost per second, as a fraction.
  float drag = 0.0f;
  // Seconds between bursts; 0 for a single burst.
  float repeatInterval = 0.0f;

  int count = 20;
  // The first burst comes at the first frame after the object is enabled.
  bool playOnEnable = true;
  float minLifetime = 0.6f;
  float maxLifetime = 1.0f;
  float minSpeed = 2.0f;
  float maxSpeed = 4.0f;
  float minSize = 0.15f;
  float maxSize = 0.3f;
  // The size factor over the normalised age 0..1.
  Curve sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  ColorRGBA startColor = ColorRGBA::White();
  ColorRGBA endColor = {1, 1, 1, 0};
  // Half angle of the cone of directions around the node's +y; 180 throws in every direction.
  float spreadAngle = 45.0f;
  // Particles start anywhere within this distance of the node.
  float radius = 0.0f;
  RenderMode renderMode = RenderMode::Billboard;

  // Emits a burst now (starting the repeat timer over).
  void Play();
  // No further bursts; the living particles finish their lives.
  void Stop();
  void Clear();
  // While bursts are due or particles are alive.
  bool isPlaying() const { return _repeating || _run.count > 0; }
  int aliveCount() const { return static_cast<int>(_run.count); }
  // In the shared store: valid until a particle object emits. The looks are those of the particles at the same places.
  std::span<const Particle> particles() const { return ParticleStore::Of(_run); }
  std::span<const ParticleLook> looks() const { return ParticleStore::LooksOf(_run); }
  // Size and colour of a particle at its current age.
  float SizeOf(const Particle& p, const ParticleLook& look) const;
  ColorRGBA ColorOf(const Particle& p) const;

  static void Describe(Fields<ParticleObject>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~ParticleObject() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  friend class ParticleObjectList;
  static constexpr std::uint32_t NotListed = UINT32_MAX;

  void Emit();
  // The renderers walk only the particle objects that are playing: the list holds exactly those, in the order they
  // were enabled (the order their bursts are drawn in).
  void SyncListing();
  // A frame of a playing burst. Thousands of them play at once in a debris field: rather than a phase call each, the
  // list's frame pass steps all of a runtime's in one walk, before the OnFrame calls.
  void Step(float dt);
  // Ages, moves and drops particles, and emits the next burst of a repeating play.
  void Advance(float dt);
  // Once nothing is left to play.
  void Finished();
  float Random01();

  std::uint64_t _enabledAt = 0;
  std::uint32_t _seed = 0;
};

constexpr EnumTable<ParticleObject::RenderMode, 2> EnumNames(ParticleObject::RenderMode) {
  return {{{ParticleObject::RenderMode::Billboard, "Billboard"}, {ParticleObject::RenderMode::Cube, "Cube"}}};
}

}  // namespace Engine
