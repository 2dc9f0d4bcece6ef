#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine::Detail {

// The one door from the physics internals to the Bullet side of the components.
struct ImplAccess {
  static ColliderImpl& Of(const Collider& collider) { return *collider._impl; }
  static BodyImpl& Of(const RigidBody& body) { return *body._impl; }
};

}  // namespace Engine::Detail
