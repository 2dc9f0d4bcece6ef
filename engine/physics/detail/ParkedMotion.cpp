#include "engine/physics/detail/ParkedMotion.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>  // ANGULAR_MOTION_THRESHOLD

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

// Bullet's btTransformUtil::integrateTransform, operation for operation, from the quaternion of the current basis
// (which the caller holds already, where Bullet converts the basis again) to the quaternion the new basis is made from.
// False, with the orientation left as it was, where Bullet keeps the current basis. Inlined, as Bullet's own is: as a
// call of its own it cost more instructions than the conversion it saves.
[[gnu::always_inline]] inline bool IntegrateTransform(const btVector3& origin, const btQuaternion& rotation,
                                                      const btVector3& linearVelocity, const btVector3& angularVelocity,
                                                      btScalar timeStep, btVector3& nextOrigin,
                                                      btQuaternion& orientation) {
  nextOrigin = origin + linearVelocity * timeStep;
  // The exponential map, with Bullet's limit on the angle and its Taylor expansion for small ones.
  const btScalar angle2 = angularVelocity.length2();
  btScalar angle = 0;
  if (angle2 > SIMD_EPSILON) {
    angle = btSqrt(angle2);
  }
  if (angle * timeStep > ANGULAR_MOTION_THRESHOLD) {
    angle = ANGULAR_MOTION_THRESHOLD / timeStep;
  }
  btVector3 axis;
  if (angle < btScalar(0.001)) {
    axis = angularVelocity *
           (btScalar(0.5) * timeStep - (timeStep * timeStep * timeStep) * (btScalar(0.020833333333)) * angle * angle);
  } else {
    axis = angularVelocity * (btSin(btScalar(0.5) * angle * timeStep) / angle);
  }
  const btQuaternion turn(axis.x(), axis.y(), axis.z(), btCos(angle * timeStep * btScalar(0.5)));
  btQuaternion next = turn * rotation;
  next.safeNormalize();
  if (next.length2() > SIMD_EPSILON) {
    orientation = next;
    return true;
  }
  return false;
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

bool ParkedMotion::IntegrateFrom(const btRigidBody& body, float dt) {
  linearVelocity = body.getLinearVelocity();
  angularVelocity = body.getAngularVelocity();
  const btTransform& current = body.getWorldTransform();
  if (!IntegrateTransform(current.getOrigin(), current.getRotation(), linearVelocity, angularVelocity, dt, origin,
                          orientation)) {
    return false;
  }
  rotation = transform().getRotation();
  return true;
}

void ParkedMotion::WriteTo(btRigidBody& body) const {
  int& revision = CollisionObjectFields::UpdateRevision(body);
  const int kept = revision;
  body.setLinearVelocity(linearVelocity);
  body.setAngularVelocity(angularVelocity);
  // Sets the interpolation transform and velocities as Bullet's integration does, and the inertia tensor from the
  // new rotation.
  body.proceedToTransform(transform());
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
  // Where Bullet keeps the basis, the orientation it was made from and its conversion stay as they are.
  if (IntegrateTransform(origin, rotation, v, w, dt, origin, orientation)) {
    rotation = transform().getRotation();
  }
  return true;
}

}  // namespace Engine::Detail
