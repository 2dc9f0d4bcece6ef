#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Obstacles {

// Sizes one box collider to the ground of equal blocks it stands on, by probing along world +x, then +z, at level
// start.
class CalculateGroundCollider : public Engine::Behaviour {
 public:
  static constexpr int MaxProbesX = 100;
  static constexpr int MaxProbesZ = 1000;

  float groundCubeSize = 1.0f;
  Engine::LayerBits groundMask;
  float yPosition = 1.0f;

  static void Describe(Engine::Fields<CalculateGroundCollider>& f);

  void CalculateColliderDimensions();

 protected:
  void OnStart() override;

 private:
  // From the probe point onward along `step`, one more than the number of consecutive blocks found (at most `cap`);
  // `p` ends one step past the last block.
  int CountAlong(Engine::Vec3& p, Engine::Vec3 step, int cap) const;
  bool Probe(Engine::Vec3 point) const;

  Engine::Ref<Engine::BoxCollider> _boxCollider;
};

}  // namespace Ostwick::Obstacles
