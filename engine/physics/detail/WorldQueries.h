#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Collider;
struct PhysicsSettings;
}  // namespace Engine

namespace Engine::Detail {

// Ray casts, sphere overlaps and sphere sweeps over a Bullet world, filtered by layers and the project's trigger rule.
// Rays and overlaps take Bullet's broadphase for culling and test the primitives exactly (ShapeTests); sweeps are
// Bullet's convex sweep. Rays and sweeps are clipped to the world's bounds first, so an infinite one works and keeps
// its precision.
class WorldQueries {
 public:
  WorldQueries(btCollisionWorld& world, const PhysicsSettings& settings);
  WorldQueries(const WorldQueries&) = delete;
  WorldQueries& operator=(const WorldQueries&) = delete;

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask) const;
  int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask, std::vector<RaycastHit>& hits) const;
  int OverlapSphere(Vec3 center, float radius, LayerBits mask, std::vector<Ref<Collider>>& colliders);
  int SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerBits mask,
                    std::vector<RaycastHit>& hits);

 private:
  // The part of the ray inside the world's bounds grown by `pad`; false when the ray misses them.
  bool ClipToWorld(Vec3 origin, Vec3 unitDirection, float maxDistance, float pad, float& length) const;
  // Calls `add` once for each collider overlapping the sphere, marking it with the current query stamp.
  template <class Add>
  void ForEachOverlap(Vec3 center, float radius, LayerBits mask, Add&& add);

  btCollisionWorld& _world;
  const PhysicsSettings& _settings;
  // The moving sphere of sweeps.
  btSphereShape _probeShape{0.5f};
  std::uint64_t _stamp = 0;
};

}  // namespace Engine::Detail
