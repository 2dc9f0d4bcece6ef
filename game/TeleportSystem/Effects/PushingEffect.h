#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "game/TeleportSystem/Effects/IProvideRaycastHitList.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// Slides particles outward from a centre over the ground, by a distance that follows a curve over a fixed time of
// game time, holding them at one ground height. Pushes are independent and may overlap.
class PushingEffect : public Engine::Behaviour {
 public:
  struct PushParticle {
    // Where the particle was when the push started.
    Engine::Vec3 origin;
    Engine::Ref<Engine::SceneNode> particleTransform;
  };

  // Push factor over the normalised push time 0..1.
  Engine::Curve pushCurve = Engine::Curve::Linear(0, 0, 1, 1);
  // Seconds of game time.
  float pushDuration = 1.0f;
  // The displacement a curve value of 1 stands for (outward when positive).
  float pushDistance = 1.0f;
  // The world height pushed particles are held at.
  float groundLevelY = 0.0f;

  static void Describe(Engine::Fields<PushingEffect>& f);

  // Away from this object's current position.
  void PushParticles(const ParticleList& particles);
  void PushParticles(const ParticleList& particles, Engine::Vec3 centerPos);

 private:
  struct Pushed {
    PushParticle particle;
    // Unit direction in the x-z plane from the centre to the origin, taken once: read afresh each frame, an inward
    // push would flip it as the particle crosses the centre and make it swing back and forth.
    Engine::Vec3 bearing;
  };

  static std::vector<PushParticle> CreateParticleListForPush(const ParticleList& particleList);
  Engine::Routine Push(std::vector<Pushed> particles);
};

}  // namespace Ostwick::TeleportSystem::Effects
