#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/TeleportSystem/Penetration/IPenetrationEffect.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Teleportation {
class TeleportType;
}

namespace Ostwick::TeleportSystem::Penetration {

// Finds what lies on the straight line of a teleport, reports it object by object and hands the obstacles to the
// penetration effect on the same object.
class StandardPenetration : public Core::Utilities::Singleton<StandardPenetration> {
 public:
  using PenetrationHandler = Engine::Delegate<void(Engine::SceneObject&)>;

  // Landing point minus the player's position at the last teleport, not normalised.
  Engine::Vec3 lastPenetrationDirection;
  Engine::LayerBits obstacleMask;
  Engine::LayerBits collectibleMask;

  Engine::Event<PenetrationHandler, StandardPenetration> OnPenetratingObstacle{this, "OnPenetratingObstacle"};
  Engine::Event<PenetrationHandler, StandardPenetration> OnPenetratingCollectible{this, "OnPenetratingCollectible"};

  static void Describe(Engine::Fields<StandardPenetration>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void FindPenetratedObjects(Engine::Vec3 teleportPosition);
  Engine::Ref<Engine::SceneNode> _playerTransform;
  Engine::Ref<Teleportation::TeleportType> _teleportType;
  std::vector<Engine::SceneObject*> _penetratedObstacles;
  std::vector<Engine::SceneObject*> _penetratedCollectibles;
  Engine::Ref<IPenetrationEffect> _penetrationEffect;
  // The ray hits of the current teleport, reused like the lists.
  std::vector<Engine::RaycastHit> _obstacleHits;
  std::vector<Engine::RaycastHit> _collectibleHits;
};

}  // namespace Ostwick::TeleportSystem::Penetration
