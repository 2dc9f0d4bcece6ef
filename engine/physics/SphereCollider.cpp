/*
 * Holds a sphere's radius, reports it as equal half extents on all three axes, and calls
 * ShapeChanged only when the setter brings a different value.
 */
#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
  if (radius != _radius) {
    _radius = radius;
    ShapeChanged();
  }
}

Vec3 SphereCollider::LocalHalfExtents() const {
  return {_radius, _radius, _radius};
}

void SphereCollider::CopyFieldsFrom(const Component& original) {
  if (const auto* s = dynamic_cast<const SphereCollider*>(&original)) {
    _radius = s->_radius;
  }
  Collider::CopyFieldsFrom(original);
}

}  // namespace Engine
