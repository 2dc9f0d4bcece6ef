#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ostwick::TeleportSystem::Penetration {
class StandardPenetration;
}

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Obstacles {

// A teleport through one of the fan's centre blocks breaks the whole fan: every centre and arm still standing.
class KillFanArmsOnCenterDie : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Engine::SceneObject>> fanCenters;
  std::vector<Engine::Ref<Engine::SceneObject>> fanArms;

  static void Describe(Engine::Fields<KillFanArmsOnCenterDie>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void KillFanArms(Engine::SceneObject& obj);
  void BreakRemaining(const std::vector<Engine::Ref<Engine::SceneObject>>& parts);

  Engine::Ref<TeleportSystem::Penetration::StandardPenetration> _penetration;
  // Reused for every break, so breaking a fan makes no list.
  std::vector<Engine::SceneObject*> _parts;
};

}  // namespace Ostwick::Obstacles
