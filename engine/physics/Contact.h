#pragma once
#include <array>
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Collider;
class RigidBody;

struct ContactPoint {
  // On the surface of the other collider.
  Vec3 point;
  // Pointing away from the other collider, toward the receiving one.
  Vec3 normal;
  // Negative while the two interpenetrate.
  float separation = 0.0f;
};

// A solid contact as one side sees it. The record is built for each receiving side: `collider` is that side's own
// collider, `other` the one it touches.
struct Contact {
  static constexpr int MaxPoints = 4;

  Ref<Collider> collider;
  Ref<Collider> other;
  // None when the other collider is static.
  Ref<RigidBody> otherBody;
  // This side's velocity minus the other's, just before the step in which the contact began (the speed of the
  // impact); for an end, the velocities after the step.
  Vec3 relativeVelocity;
  // Up to four points at the step in which the contact began; none for an end.
  int pointCount = 0;
  std::array<ContactPoint, MaxPoints> pointStore{};

  std::span<const ContactPoint> points() const { return {pointStore.data(), static_cast<std::size_t>(pointCount)}; }
};

}  // namespace Engine
