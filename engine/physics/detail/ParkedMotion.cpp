#include "engine/physics/detail/ParkedMotion.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <cmath>

#include "engine/physics/detail/CollisionObjectFields.h"

namespace Engine::Detail {
namespace {

bool NegativeZero(float x) {
  return x == 0.0f && std::signbit(x);
}

bool Finite(const btMatrix3x3& m) {
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (!std::isfinite(m[row][column])) {
        return false;
      }
    }
  }
  return true;
}

// Small enough that its products with the body's rotation stay finite: the zero torque then gives zeros, not NaNs.
bool Bounded(const btVector3& v) {
  constexpr float Limit = 1e18f;
  return std::fabs(v.x()) <= Limit && std::fabs(v.y()) <= Limit && std::fabs(v.z()) <= Limit;
}

}  // namespace

bool ParkedMotion::Allows(const btRigidBody& body) {
  const btVector3 zero(0, 0, 0);
  const btVector3& w = body.getAngularVelocity();
  // A finite rotation stays finite while the world integrates it, and so does the inertia tensor made from it.
  return body.getGravity().isZero() && body.getTotalForce() == zero && body.getTotalTorque() == zero &&
         std::isfinite(body.getInvMass()) && Bounded(body.getInvInertiaDiagLocal()) &&
         Finite(body.getWorldTransform().getBasis()) && !NegativeZero(w.x()) && !NegativeZero(w.y()) &&
         !NegativeZero(w.z());
}

void ParkedMotion::ReadFrom(const btRigidBody& body) {
  transform = body.getWorldTransform();
  linearVelocity = body.getLinearVelocity();
  angularVelocity = body.getAngularVelocity();
}

void ParkedMotion::WriteTo(btRigidBody& body) const {
  int& revision = CollisionObjectFields::UpdateRevision(body);
  const int kept = revision;
  body.setLinearVelocity(linearVelocity);
  body.setAngularVelocity(angularVelocity);
  // Sets the interpolation transform and velocities as Bullet's integration does, and the inertia tensor from the
  // new rotation.
  body.proceedToTransform(transform);
  revision = kept;
}

bool ParkedMotion::Advance(float dt, float drag) {
  btVector3& v = linearVelocity;
  btVector3& w = angularVelocity;
  if (NegativeZero(w.x()) || NegativeZero(w.y()) || NegativeZero(w.z())) {
    return false;
  }
  // The forces are zeros: their products with the inverse mass, and the zero torque's with the inertia tensor, are
  // zeros too, of a sign that changes no spin component but a negative zero (sent back above).
  const btVector3 zero(0, 0, 0);
  if (drag > 0.0f) {
    v = Dragged(v, zero, drag, dt);
  }
  // Bullet's integrateVelocities with those zeros: adding one turns a negative zero positive.
  v += zero;
  const btScalar spin = w.length();
  if (spin * dt > SIMD_HALF_PI) {
    w *= (SIMD_HALF_PI / dt) / spin;
  }
  btTransform next;
  btTransformUtil::integrateTransform(transform, v, w, dt, next);
  transform = next;
  return true;
}

}  // namespace Engine::Detail
