#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace Engine {

template <class T>
class Fields;

class RigidBody;
class PhysicsWorld;
namespace Detail {
class ColliderImpl;
struct ImplAccess;
}  // namespace Detail

enum class ColliderShape : std::uint8_t { Box, Sphere };

// A collision shape on a scene object. Without a rigid body on its object (or on an ancestor's) it is static; with
// one, it belongs to the nearest such body and moves with it. It follows its node's world transform and scale.
// A collider that is disabled, or whose object is inactive, is out of the collision world at once: no contacts, no
// query hits, and its open overlaps and contacts end (delivered after the next physics step).
class Collider : public Behaviour {
 public:
  // The authored fields, for scene and template files.
  static void Describe(Fields<Collider>& f);
  ~Collider() override;

  ColliderShape shape() const { return _shape; }
  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // The shape's centre in the node's local space.
  Vec3 center() const { return _center; }
  void SetCenter(Vec3 center);

  // The world-space box around the shape, from the node's current transform.
  Bounds bounds() const;
  // The half sizes of the shape in world units: a box's scaled half size per axis, or a sphere's scaled radius (by
  // the largest scale axis) in all three.
  Vec3 WorldHalfExtents() const;
  // The body this collider moves with, or none while it is static or out of the world.
  RigidBody* attachedRigidBody() const;
  // The world this collider is in, or none while it is out.
  PhysicsWorld* world() const;

  void CopyFieldsFrom(const Component& original) override;

 protected:
  explicit Collider(ColliderShape shape);
  // The unscaled half sizes (a sphere gives its radius in all three).
  virtual Vec3 LocalHalfExtents() const = 0;
  // Subclasses call it after their size changed.
  void ShapeChanged();

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  void OnLayerChanged() final;
  void OnParentChanged() final;

 private:
  friend struct Detail::ImplAccess;

  void Refresh();

  ColliderShape _shape;
  bool _isTrigger = false;
  bool _reportedNoWorld = false;
  Vec3 _center;
  std::unique_ptr<Detail::ColliderImpl> _impl;
};

}  // namespace Engine
