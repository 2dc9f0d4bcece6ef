#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

template <class T>
class Fields;

class BoxCollider final : public Collider {
 public:
  // The authored fields, for scene and template files.
  static void Describe(Fields<BoxCollider>& f);
  BoxCollider() : Collider(ColliderShape::Box) {}

  // Full edge lengths in the node's local space; negative values count as their size.
  Vec3 size() const { return _size; }
  void SetSize(Vec3 size);

  void CopyFieldsFrom(const Component& original) override;

 protected:
  Vec3 LocalHalfExtents() const override;

 private:
  Vec3 _size = Vec3::One();
};

}  // namespace Engine
