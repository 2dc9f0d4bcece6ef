/*
 * Resolves a hit to a node, preferring the body's, since its collider may sit on a descendant.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

SceneNode& RaycastHit::node() const {
  if (RigidBody* body = rigidBody.Get()) {
    return body->node();
  }
  return collider->node();
}

}  // namespace Engine
