#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/CustomPhysics/CustomGravity.h"
#include "game/ObjectPooling/PoolableObject.h"

namespace Ostwick::ObjectPooling {

// Puts a debris cube back into its waiting state when it returns to its pool: still, asleep, weightless, collider on.
class DisintegratedCubeReset : public Engine::Behaviour {
 public:
  void ResetToInitial();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::RigidBody> _rb;
  Engine::Ref<Engine::BoxCollider> _boxCollider;
  Engine::Ref<PoolableObject> _poolableObject;
  Engine::Ref<CustomPhysics::CustomGravity> _customGravity;
};

}  // namespace Ostwick::ObjectPooling
