#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/CustomPhysics/CustomGravity.h"
#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// Holds a debris cube's body still and weightless while it drifts, and lets it fall afterwards.
class TurnOnRigidbodyAfterLevitate : public Engine::Behaviour {
 public:
  Engine::Ref<HorizontalLevitate> horizontalLevitate;
  Engine::Ref<CustomPhysics::CustomGravity> customGravity;
  Engine::Ref<Engine::RigidBody> rb;

  static void Describe(Engine::Fields<TurnOnRigidbodyAfterLevitate>& f);

  void TurnOffRigidbody();
  void TurnOnRigidbody();

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace Ostwick::TeleportSystem::Penetration
