#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Collider;
class RigidBody;
class SceneNode;

// One hit of a ray cast or a sweep.
struct RaycastHit {
  // Where the ray met the surface (for a sweep: where the sphere touched it).
  Vec3 point;
  // The surface normal there, pointing back toward the caster.
  Vec3 normal;
  // From the origin along the normalised direction; 0 for a sweep that starts inside the collider.
  float distance = 0.0f;
  Ref<Collider> collider;
  // None for a static collider.
  Ref<RigidBody> rigidBody;

  // The node of the hit body, or of the collider where there is no body.
  SceneNode& node() const;
};

}  // namespace Engine
