#pragma once
#include <vector>

#include "engine/core/SceneObject.h"

namespace Ostwick::TeleportSystem::Penetration {

// What happens to the obstacles a teleport passed through. The list belongs to the caller and is reused on its next
// call: an effect reads it during the call and keeps nothing of it.
class IPenetrationEffect {
 public:
  virtual ~IPenetrationEffect() = default;
  virtual void Penetrate(const std::vector<Engine::SceneObject*>& penetratedObjects) = 0;
};

}  // namespace Ostwick::TeleportSystem::Penetration
