/*
 * Binds the names used in scene and template files to the members of bodies and colliders, and
 * registers the component types under their names. The strings are part of the file format, so
 * renaming one affects existing content.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/Fields.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

// Files write the members directly: a body or collider reads them when it joins the world, which is after loading.
void RigidBody::Describe(Fields<RigidBody>& f) {
  f.Add("mass", &RigidBody::_mass)
      .Add("drag", &RigidBody::_drag)
      .Add("isKinematic", &RigidBody::_isKinematic)
      .Add("useGravity", &RigidBody::_useGravity)
      .Add("freezeRotation", &RigidBody::_freezeRotation);
}

void Collider::Describe(Fields<Collider>& f) {
  f.Add("isTrigger", &Collider::_isTrigger).Add("center", &Collider::_center);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  // Inherit brings in the trigger flag and centre, so they are described once for both shapes.
  f.Inherit<Collider>().Add("size", &BoxCollider::_size);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
  f.Inherit<Collider>().Add("radius", &SphereCollider::_radius);
}

// Collider is abstract and therefore not registered itself; its fields arrive through the two
// shapes.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.AddComponent<RigidBody>("RigidBody");
  registry.AddComponent<BoxCollider>("BoxCollider");
  registry.AddComponent<SphereCollider>("SphereCollider");
}

}  // namespace Engine
