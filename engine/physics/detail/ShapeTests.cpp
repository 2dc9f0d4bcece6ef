/*
 * Answers ray and sphere queries with closed formulas, choosing the formula by the Bullet shape
 * type; other types are never hit. Boxes are tested in their own frame, where their faces line up
 * with the axes, while spheres need only their center. A ray that misses leaves t and normal
 * untouched.
 */
#include "engine/physics/detail/ShapeTests.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

bool RayBox(const btVector3& half, const btTransform& placement, const btVector3& from, const btVector3& dir,
            btScalar maxT, btScalar& t, btVector3& normal) {
  const btMatrix3x3& basis = placement.getBasis();
  // Vector times matrix applies the transpose, which undoes a rotation. Lengths are kept, so t
  // means the same in both frames.
  const btVector3 o = (from - placement.getOrigin()) * basis;  // into the box's frame
  const btVector3 d = dir * basis;
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar exit = BT_LARGE_FLOAT;
  int enterAxis = -1;
  btScalar enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces: no division is possible, and the ray misses unless it runs
    // between them or along one.
    if (std::fabs(d[axis]) < btScalar(1e-12)) {
      if (std::fabs(o[axis]) > half[axis]) {
        return false;
      }
      continue;
    }
    btScalar ta = (-half[axis] - o[axis]) / d[axis];
    btScalar tb = (half[axis] - o[axis]) / d[axis];
    btScalar sign = -1;  // entering through the face on the negative side
    if (ta > tb) {
      std::swap(ta, tb);
      sign = 1;
    }
    // The ray is inside once it has passed the last of its entry faces. With half size 1, from x =
    // -3 along +x, ta is 2 and tb is 4: it enters at 2 with normal -x.
    if (ta > enter) {
      enter = ta;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, tb);
    if (enter > exit) {
      return false;
    }
  }
  // A negative entry means that the ray starts inside or that the box lies behind it.
  if (enterAxis < 0 || enter < 0 || enter > maxT) {
    return false;
  }
  btVector3 local(0, 0, 0);
  local[enterAxis] = enterSign;
  t = enter;
  normal = basis * local;
  return true;
}

bool RaySphere(btScalar radius, const btVector3& center, const btVector3& from, const btVector3& dir, btScalar maxT,
               btScalar& t, btVector3& normal) {
  const btVector3 m = from - center;
  const btScalar c = m.length2() - radius * radius;
  if (c <= 0) {
    return false;  // starts inside
  }
  // Solves t * t + 2 * b * t + c = 0, which needs dir of unit length. Radius 1 seen from 3 away,
  // head on: b = -3, c = 8, disc = 1, entry at 2. A positive b points away from the center.
  const btScalar b = m.dot(dir);
  const btScalar disc = b * b - c;
  if (b > 0 || disc < 0) {
    return false;
  }
  const btScalar enter = -b - std::sqrt(disc);
  if (enter > maxT) {
    return false;
  }
  t = std::max(enter, btScalar(0));
  normal = (from + dir * t - center).normalized();
  return true;
}

}  // namespace

bool ShapeTests::Ray(const btCollisionShape& shape, const btTransform& placement, const btVector3& from,
                     const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // The size with margin is the full box; Bullet's inner size would be too small.
      return RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), placement, from, dir, maxT, t,
                    normal);
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), placement.getOrigin(), from, dir, maxT, t,
                       normal);
    default:
      return false;
  }
}

bool ShapeTests::SphereOverlaps(const btCollisionShape& shape, const btTransform& placement, const btVector3& center,
                                btScalar radius) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 local = (center - placement.getOrigin()) * placement.getBasis();
      btVector3 closest = local;
      for (int axis = 0; axis < 3; ++axis) {
        // Clamping gives the box point nearest the center, or the center itself when inside. For
        // half sizes 1 and center (2, 2, 0) that is (1, 1, 0), a squared distance of 2, so radius
        // 1 does not reach.
        closest[axis] = std::clamp(local[axis], -half[axis], half[axis]);
      }
      return (local - closest).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return (center - placement.getOrigin()).length2() <= reach * reach;
    }
    default:
      return false;
  }
}

}  // namespace Engine::Detail
