/*
 * Turns a coming teleport into two ray casts along its line, one for obstacles and one for
 * collectibles, then walks the hits and raises an event for each. It runs from the teleport type's
 * event before the move, because the line starts at the player's current position. Obstacles are
 * dealt with completely, events first and effect second, before the first collectible event.
 */
#include "game/TeleportSystem/Penetration/StandardPenetration.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Player/PlayerMovement.h"
#include "game/TeleportSystem/Teleportation/TeleportType.h"

namespace Ostwick::TeleportSystem::Penetration {

void StandardPenetration::Describe(Engine::Fields<StandardPenetration>& f) {
  f.Add("obstacleMask", &StandardPenetration::obstacleMask)
      .Add("collectibleMask", &StandardPenetration::collectibleMask)
      .State("lastPenetrationDirection", &StandardPenetration::lastPenetrationDirection);
}

void StandardPenetration::OnStart() {
  _playerTransform = &Player::PlayerMovement::I->node();
  _teleportType = sceneObject().GetComponent<Teleportation::TeleportType>();
  _penetrationEffect = sceneObject().GetComponent<IPenetrationEffect>();
  _teleportType->OnBeforeTeleportedWithPosition.Subscribe<&StandardPenetration::FindPenetratedObjects>(this);
}

void StandardPenetration::OnDestroy() {
  if (_teleportType) {
    _teleportType->OnBeforeTeleportedWithPosition.Unsubscribe<&StandardPenetration::FindPenetratedObjects>(this);
  }
}

void StandardPenetration::FindPenetratedObjects(Engine::Vec3 teleportPosition) {
  const Engine::Vec3 origin = _playerTransform->position();
  // Stored before any event goes out: drifts started by this teleport read it later for their axis
  // and normalise it themselves. From (1, 0, 2) to (4, 0, 6) it is (3, 0, 4), and the casts below
  // reach 5 units.
  lastPenetrationDirection = teleportPosition - origin;
  // Both casts come before any event, so no subscriber can change what this teleport hits.
  const Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(*runtime());
  const float distance = lastPenetrationDirection.Length();
  world.RaycastAll(origin, lastPenetrationDirection, distance, obstacleMask, _obstacleHits);
  world.RaycastAll(origin, lastPenetrationDirection, distance, collectibleMask, _collectibleHits);

  _penetratedObstacles.clear();
  for (const Engine::RaycastHit& hit : _obstacleHits) {
    Engine::SceneObject& obj = hit.collider->sceneObject();
    _penetratedObstacles.push_back(&obj);
    OnPenetratingObstacle.Raise(obj);
  }
  // Subscribers such as PenetrateAdjacentCubes have already broken the neighbours by now. The
  // effect is called even when nothing was hit, so it must accept an empty list.
  _penetrationEffect->Penetrate(_penetratedObstacles);
  _penetratedCollectibles.clear();
  for (const Engine::RaycastHit& hit : _collectibleHits) {
    Engine::SceneObject& obj = hit.collider->sceneObject();
    _penetratedCollectibles.push_back(&obj);
    OnPenetratingCollectible.Raise(obj);
  }
}

}  // namespace Ostwick::TeleportSystem::Penetration
