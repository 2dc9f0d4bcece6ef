#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace Engine::Detail {

// Exact ray and sphere tests against the engine's two primitive shapes (boxes with sharp edges, spheres), placed by a
// transform. Bullet's own ray cast goes through a convex cast that answers within its contact tolerance (so a ray
// passing 0.02 beside a box may hit it, depending on how padded the box's broadphase bounds happen to be); these do
// not, and cost a fraction as much.
class ShapeTests {
 public:
  // The entry of the ray from + dir * t (dir of unit length) into the shape for t in [0, maxT]; a ray starting inside
  // the shape does not hit it. The normal is the surface's at the entry, in world space.
  static bool Ray(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
                  const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal);
  // Whether a sphere overlaps (or touches) the shape.
  static bool SphereOverlaps(const btCollisionShape& shape, const btTransform& placement, const btVector3& center,
                             btScalar radius);
};

}  // namespace Engine::Detail
