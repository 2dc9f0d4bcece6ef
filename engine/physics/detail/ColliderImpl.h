#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/Vec3.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/ObjectTag.h"
#include "engine/physics/detail/ReceiverDispatch.h"

namespace Engine {
class Collider;
class SceneNode;
struct PhysicsSettings;
}  // namespace Engine

namespace Engine::Detail {

class ShapeCache;

// The Bullet side of a Collider. A registered collider is in one of three places: an object of its own in the world
// (static, or a trigger moving with a body), or a part of its body's shape.
class ColliderImpl : public BulletPooled {
 public:
  enum class Mode : std::uint8_t { Out, Static, BodyTrigger, BodyPart };
  static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);

  explicit ColliderImpl(Collider& owner);
  ~ColliderImpl();
  ColliderImpl(const ColliderImpl&) = delete;
  ColliderImpl& operator=(const ColliderImpl&) = delete;

  // Takes the shape for the node's current scale if there is none yet or the world size changed; true when a new
  // shape replaced the old one (the caller must not have it in the world at that moment).
  bool UpdateShape(ShapeCache& cache);
  // Gives the shape back; the collider must be out of the world.
  void ReleaseShape();
  // True when the shape no longer fits the world size. Asked for every moved collider in every step: a move that
  // kept the node's own scale under the same, unmoved parent kept the world size too, and is told apart without
  // walking the scale up the hierarchy.
  bool ShapeOutdated() const;
  // Forgets the scale last seen (the node moved to another parent).
  void ForgetScale() { _scaleSeen = false; }
  btConvexInternalShape& shape() { return *_shape; }

  // The shape's placement in world space (the centre, scaled, turned and moved by the node).
  btTransform WorldTransform() const;
  // The same relative to a body's node (without scale).
  btTransform TransformRelativeTo(const SceneNode& bodyNode) const;
  // True when it can serve as its body's whole shape: on the body's own node, with no centre offset.
  bool SitsAtOrigin(const SceneNode& bodyNode) const;

  int Group() const;
  int Mask(const PhysicsSettings& settings) const;
  std::uint32_t nodeVersion() const;

  Collider& owner;
  // What the per-step checks of a moved collider read comes first, ahead of the Bullet object.
  // The owner's node, kept from registration on for the per-step paths.
  SceneNode* node = nullptr;

 private:
  btConvexInternalShape* _shape = nullptr;
  // What the world size was last worked out from: the node's own scale, its parent and the parent's version (which
  // grows with any change above it).
  mutable const SceneNode* _parentSeen = nullptr;
  mutable std::uint32_t _parentVersionSeen = 0;
  mutable bool _scaleSeen = false;
  mutable Vec3 _localScaleSeen;
  Vec3 _builtHalfExtents;
  ShapeCache* _cache = nullptr;

 public:
  Mode mode = Mode::Out;
  std::uint32_t syncedVersion = 0;
  WorldImpl* world = nullptr;
  BodyImpl* body = nullptr;
  int childIndex = -1;
  std::size_t registryIndex = NoIndex;
  std::size_t ownIndex = NoIndex;
  std::uint64_t queryStamp = 0;
  ObjectTag tag;
  // The receivers of its own object, for the events of its pairs.
  ReceiverList contactReceivers;
  ReceiverList overlapReceivers;

  // The Bullet object of a collider that is an object of its own (static or a body's trigger), made the first time
  // it becomes one and kept from then on. A body's part is its body's shape and has none: debris cubes, thousands of
  // them, never do.
  btCollisionObject& OwnObject();
  // The one made before.
  btCollisionObject& object() { return *_object; }

 private:
  std::unique_ptr<btCollisionObject> _object;

  bool ScaleAsSeen() const;
  void RememberScale() const;
};

}  // namespace Engine::Detail
