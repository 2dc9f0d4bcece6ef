#include "engine/physics/detail/ParkedMotion.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>  // ANGULAR_MOTION_THRESHOLD

#include <bit>
#include <cmath>
#include <cstdint>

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

btVector3 Load(const btScalar (&v)[3]) {
  return {v[0], v[1], v[2]};
}

void Store(btScalar (&to)[3], const btVector3& v) {
  to[0] = v.x();
  to[1] = v.y();
  to[2] = v.z();
}

// A step's length no turn was worked out for: a signalling NaN, which no arithmetic makes.
constexpr std::uint32_t NoStep = 0x7f800001u;

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The turn of one step in Bullet's btTransformUtil::integrateTransform, operation for operation (the exponential map,
// with Bullet's limit on the angle and its Taylor expansion for small ones): the factor from the spin to the turn's
// axis, and its cosine. The rest of the step is Turned, below. Both are inlined, as Bullet's own is: as calls of their
// own they cost more instructions than the work they save.
struct Turn {
  btScalar scale;
  btScalar cosine;
};

[[gnu::always_inline]] inline Turn TurnOf(const btVector3& angularVelocity, btScalar timeStep) {
  const btScalar angle2 = angularVelocity.length2();
  btScalar angle = 0;
  if (angle2 > SIMD_EPSILON) {
    angle = btSqrt(angle2);
  }
  if (angle * timeStep > ANGULAR_MOTION_THRESHOLD) {
    angle = ANGULAR_MOTION_THRESHOLD / timeStep;
  }
  Turn turn;
  if (angle < btScalar(0.001)) {
    turn.scale =
        btScalar(0.5) * timeStep - (timeStep * timeStep * timeStep) * (btScalar(0.020833333333)) * angle * angle;
  } else {
    turn.scale = btSin(btScalar(0.5) * angle * timeStep) / angle;
  }
  turn.cosine = btCos(angle * timeStep * btScalar(0.5));
  return turn;
}

// The turn put before the quaternion of the current basis (which the caller holds already, where Bullet converts the
// basis again), giving the quaternion the new basis is made from. False, with the orientation left as it was, where
// Bullet keeps the current basis.
[[gnu::always_inline]] inline bool Turned(const btQuaternion& rotation, const btVector3& angularVelocity, Turn turn,
                                          btQuaternion& orientation) {
  const btVector3 axis = angularVelocity * turn.scale;
  btQuaternion next = btQuaternion(axis.x(), axis.y(), axis.z(), turn.cosine) * rotation;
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
  const btVector3& v = body.getLinearVelocity();
  const btVector3& w = body.getAngularVelocity();
  const btTransform& current = body.getWorldTransform();
  const Turn turn = TurnOf(w, dt);
  if (!Turned(current.getRotation(), w, turn, orientation)) {
    return false;
  }
  Store(origin, current.getOrigin() + v * dt);
  Store(linearVelocity, v);
  Store(angularVelocity, w);
  turnScale = turn.scale;
  turnCosine = turn.cosine;
  turnStep = dt;
  rotation = transform().getRotation();
  return true;
}

void ParkedMotion::WriteTo(btRigidBody& body) const {
  int& revision = CollisionObjectFields::UpdateRevision(body);
  const int kept = revision;
  body.setLinearVelocity(Load(linearVelocity));
  body.setAngularVelocity(Load(angularVelocity));
  // Sets the interpolation transform and velocities as Bullet's integration does, and the inertia tensor from the
  // new rotation.
  body.proceedToTransform(transform());
  revision = kept;
}

bool ParkedMotion::Advance(float dt, float drag) {
  btVector3 w = Load(angularVelocity);
  if (NegativeZero(w.x()) || NegativeZero(w.y()) || NegativeZero(w.z())) {
    return false;
  }
  // The forces are zeros: their products with the inverse mass, and the zero torque's with the inertia tensor, are
  // zeros too, of a sign that changes no spin component but a negative zero (sent back above).
  const btVector3 zero(0, 0, 0);
  btVector3 v = Load(linearVelocity);
  if (drag > 0.0f) {
    v = Dragged(v, zero, drag, dt);
  }
  // Bullet's integrateVelocities with those zeros: adding one turns a negative zero positive.
  v += zero;
  Store(linearVelocity, v);
  const btScalar spin = w.length();
  if (spin * dt > SIMD_HALF_PI) {
    w *= (SIMD_HALF_PI / dt) / spin;
    Store(angularVelocity, w);
    turnStep = std::bit_cast<float>(NoStep);
  }
  Turn turn{turnScale, turnCosine};
  if (!SameBits(turnStep, dt)) {
    turn = TurnOf(w, dt);
    turnScale = turn.scale;
    turnCosine = turn.cosine;
    turnStep = dt;
  }
  Store(origin, position() + v * dt);
  // Where Bullet keeps the basis, the orientation it was made from and its conversion stay as they are.
  if (Turned(rotation, w, turn, orientation)) {
    rotation = transform().getRotation();
  }
  return true;
}

}  // namespace Engine::Detail
