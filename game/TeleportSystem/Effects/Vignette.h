#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Effects {

// Darkens the screen edges while charging by showing an overlay object.
class Vignette : public Engine::Behaviour {
 public:
  // Active only while charging. Authored.
  Engine::Ref<Engine::SceneObject> vignette;

  void ChangeVignetteActivation(bool isActive);
  void ActivateVignette() { ChangeVignetteActivation(true); }
  void DeactivateVignette() { ChangeVignetteActivation(false); }

  static void Describe(Engine::Fields<Vignette>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace Ostwick::TeleportSystem::Effects
