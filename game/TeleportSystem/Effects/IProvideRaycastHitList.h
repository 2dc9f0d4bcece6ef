#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"

namespace Ostwick::TeleportSystem::Effects {

using ParticleList = std::vector<Engine::Ref<Engine::SceneNode>>;

// Finds a set of objects in the world (the loose particles an effect moves).
class IProvideRaycastHitList {
 public:
  virtual ~IProvideRaycastHitList() = default;
  // A new list each call.
  virtual ParticleList GetObjectList() = 0;
};

}  // namespace Ostwick::TeleportSystem::Effects
