/*
 * Slides particles along the ground over a fixed time, each in its own fixed direction. A push
 * first records where each particle stands and works out its bearing from that point and the
 * centre. One routine then places them all every frame at the recorded point plus a common length
 * along the bearing.
 */
#include "game/TeleportSystem/Effects/PushingEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/math/Scalar.h"
#include "game/Core/Utilities/Ext.h"

namespace Ostwick::TeleportSystem::Effects {

void PushingEffect::Describe(Engine::Fields<PushingEffect>& f) {
  f.Add("pushCurve", &PushingEffect::pushCurve)
      .Add("pushDuration", &PushingEffect::pushDuration)
      .Add("pushDistance", &PushingEffect::pushDistance)
      .Add("groundLevelY", &PushingEffect::groundLevelY);
}

std::vector<PushingEffect::PushParticle> PushingEffect::CreateParticleListForPush(const ParticleList& particleList) {
  std::vector<PushParticle> list;
  list.reserve(particleList.size());
  for (const Engine::Ref<Engine::SceneNode>& p : particleList) {
    // Each reference is used unchecked here, so the particles must exist when the push starts; the
    // routine copes with later losses.
    list.push_back({p->position(), p});
  }
  return list;
}

void PushingEffect::PushParticles(const ParticleList& particles) {
  PushParticles(particles, node().position());
}

// The bearing is worked out once in the ground plane, with z as the second coordinate, so height
// plays no part in it.
void PushingEffect::PushParticles(const ParticleList& particles, Engine::Vec3 centerPos) {
  std::vector<Pushed> pushed;
  for (const PushParticle& p : CreateParticleListForPush(particles)) {
    // A particle on the centre itself gets the bearing 0, along +x.
    const float angle =
        Core::Utilities::Ext::TargetAngle(Engine::Vec2{p.origin.x, p.origin.z}, Engine::Vec2{centerPos.x, centerPos.z});
    const float rad = angle * Engine::Deg2Rad;
    pushed.push_back({p, {std::cos(rad), 0.0f, std::sin(rad)}});
  }
  StartRoutine(Push(std::move(pushed)));
}

Engine::Routine PushingEffect::Push(std::vector<Pushed> particles) {
  float t = 0.0f;
  while (t < pushDuration) {
    t = std::min(t + clock().deltaTime(), pushDuration);
    // With a curve value of 0.5 and a pushDistance of 4, every particle is 2 from its origin.
    const float length = pushCurve.Evaluate(t / pushDuration) * pushDistance;
    for (const Pushed& p : particles) {
      if (Engine::SceneNode* n = p.particle.particleTransform.Get()) {
        const Engine::Vec3 d = p.bearing * length;
        // Starting from the origin and not the current position keeps the steps from adding up. It
        // also means that of two pushes on one particle, the one that writes last in a frame
        // decides.
        n->SetPosition({p.particle.origin.x + d.x, groundLevelY, p.particle.origin.z + d.z});
      }
    }
    co_await Engine::WaitFrame{};
  }
}

}  // namespace Ostwick::TeleportSystem::Effects
