#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/CustomPhysics/CustomGravity.h"
#include "game/ObjectPooling/PoolableObject.h"
#include "game/TeleportSystem/Penetration/StartDestructSequenceOnTouchGround.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// The end of a debris cube's life: from its ground contact it glides through the ground, untouchable and weightless,
// and after a while goes back to its pool.
class SlowlySinkIntoGround : public Engine::Behaviour {
 public:
  Engine::Vec3 sinkingSpeed{0.0f, -0.5f, 0.0f};
  // Seconds of game time from the ground contact to the return.
  float killTime = 2.0f;
  Engine::Ref<StartDestructSequenceOnTouchGround> onTouchGround;
  Engine::Ref<Engine::RigidBody> rb;
  Engine::Ref<CustomPhysics::CustomGravity> customGravity;
  Engine::Ref<Engine::BoxCollider> boxCollider;
  Engine::Ref<ObjectPooling::PoolableObject> poolableObject;

  static void Describe(Engine::Fields<SlowlySinkIntoGround>& f);

  void StartSinking();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Routine ReturnToPoolLater();
};

}  // namespace Ostwick::TeleportSystem::Penetration
