#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

template <class T>
class Fields;

class SphereCollider final : public Collider {
 public:
  // The authored fields, for scene and template files.
  static void Describe(Fields<SphereCollider>& f);
  SphereCollider() : Collider(ColliderShape::Sphere) {}

  // In the node's local space; the world radius scales by the largest scale axis.
  float radius() const { return _radius; }
  void SetRadius(float radius);

  void CopyFieldsFrom(const Component& original) override;

 protected:
  Vec3 LocalHalfExtents() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace Engine
