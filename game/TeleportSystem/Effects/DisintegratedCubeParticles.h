#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/TeleportSystem/Penetration/StartDestructSequenceOnTouchGround.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Effects {

// The small burst of dust where a debris cube lands.
class DisintegratedCubeParticles : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ObjectTemplate> particleTemplate;
  Engine::Ref<Penetration::StartDestructSequenceOnTouchGround> startDestructSequence;

  static void Describe(Engine::Fields<DisintegratedCubeParticles>& f);

  void SpawnParticles();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The burst of this cube's last landing. A cube lands once per life and its burst is long over by its next
  // landing, so the copy is moved and restarted instead of making a new one: a level of cycling debris would
  // otherwise create objects in every frame. A burst that ended itself is copied anew.
  Engine::Ref<Engine::SceneObject> _burst;
};

}  // namespace Ostwick::TeleportSystem::Effects
