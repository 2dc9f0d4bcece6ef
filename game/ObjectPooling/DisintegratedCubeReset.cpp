/*
 * Looks up its sibling components once at start and ties ResetToInitial to the poolable object's
 * OnDestroyWithPooling event until it is destroyed itself. The reset uses all four components, so
 * the object must carry each of them.
 */
#include "game/ObjectPooling/DisintegratedCubeReset.h"

#include "engine/core/SceneObject.h"

namespace Ostwick::ObjectPooling {

void DisintegratedCubeReset::OnStart() {
  const Engine::SceneObject& own = sceneObject();
  _rb = own.GetComponent<Engine::RigidBody>();
  _boxCollider = own.GetComponent<Engine::BoxCollider>();
  _poolableObject = own.GetComponent<PoolableObject>();
  _customGravity = own.GetComponent<CustomPhysics::CustomGravity>();
  _poolableObject->OnDestroyWithPooling.Subscribe<&DisintegratedCubeReset::ResetToInitial>(this);
}

void DisintegratedCubeReset::OnDestroy() {
  // The reference is still unset if OnStart has not run.
  if (_poolableObject) {
    _poolableObject->OnDestroyWithPooling.Unsubscribe<&DisintegratedCubeReset::ResetToInitial>(this);
  }
}

void DisintegratedCubeReset::ResetToInitial() {
  _rb->SetVelocity(Engine::Vec3::Zero());
  _rb->Sleep();
  _customGravity->SetGravityOn(false);
  _boxCollider->SetEnabled(true);
}

}  // namespace Ostwick::ObjectPooling
