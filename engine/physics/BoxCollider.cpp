/*
 * Keeps a box's full size, reporting a shape change just when SetSize alters it.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetSize(Vec3 size) {
  if (size != _size) {
    _size = size;
    ShapeChanged();
  }
}

Vec3 BoxCollider::LocalHalfExtents() const {
  return _size * 0.5f;
}

void BoxCollider::CopyFieldsFrom(const Component& original) {
  // Another component type yields null, leaving _size as it was.
  if (const auto* b = dynamic_cast<const BoxCollider*>(&original)) {
    _size = b->_size;
  }
  Collider::CopyFieldsFrom(original);
}

}  // namespace Engine
