#pragma once
#include <LinearMath/btTransform.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

// Both sides use right-handed rotations about the same axes, so vectors and quaternions convert component by component.
namespace Engine::Detail {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace Engine::Detail
