#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btRigidBody;

namespace Engine::Detail {

// The motion of a body integrated by the world itself (outside the collision world, awake, dynamic, without gravity,
// forces, parts or triggers), kept in the world's own list while nothing else looks at it: a sinking debris cube then
// costs the pass this record and its node, not the eight lines of its Bullet body that Bullet's integration reads.
// Advancing it gives bit for bit what Bullet's integration gives the Bullet body; the body gets it back (WriteTo)
// before anything reads or changes it.
//
// The rotation is kept as the quaternion Bullet's integration makes the basis from, and as the basis's own conversion
// back to a quaternion, which the node is given and the next step's integration starts from. Bullet converts that
// basis twice, once for the node and again in the next step; here it is converted once. The turn of a step (the factor
// from the spin to the turn's axis, and the turn's cosine) depends on the spin and the step's length alone, and is kept
// for the next step of the same length: a sine and a cosine fewer per step while nothing changes the spin. The record
// is 80 bytes, never more than two cache lines: the vectors are three floats each, a float of the turn beside each.
struct ParkedMotion {
  btQuaternion orientation;
  btQuaternion rotation;
  btScalar origin[3];
  btScalar turnScale;
  btScalar linearVelocity[3];
  btScalar turnCosine;
  btScalar angularVelocity[3];
  // The length of the step the turn was worked out for, to the bit (a signalling NaN for none).
  btScalar turnStep;

  // True when the body's state allows it: no forces and no gravity, and a mass and inertia for which the products
  // with those zero forces are zeros.
  static bool Allows(const btRigidBody& body);
  // One step of Bullet's transform integration of the body (from its transform and velocities as they stand) into
  // this record, the body left alone. False where that step keeps the body's basis, which no quaternion known here
  // makes: the record then holds nothing to keep.
  bool IntegrateFrom(const btRigidBody& body, float dt);
  btVector3 position() const { return {origin[0], origin[1], origin[2]}; }
  btTransform transform() const { return btTransform(orientation, position()); }
  // Gives the body the motion as Bullet would have left it, down to the inertia tensor and the interpolation values;
  // its update count stays as it was, as Bullet's integration leaves it.
  void WriteTo(btRigidBody& body) const;
  // One step as Bullet integrates a body that touches nothing. False, with nothing changed, when the step needs the
  // body's inertia tensor: a spin with a component of negative zero, which adding the zero torque may turn positive.
  bool Advance(float dt, float drag);
};

// Drag as the per-step pass applies it: v' = v - (v + a dt) * drag dt / (1 + drag dt), the share of the integrated
// velocity removed before contacts are solved.
inline btVector3 Dragged(const btVector3& v, const btVector3& a, float drag, float dt) {
  return v - (v + a * dt) * (drag * dt / (1.0f + drag * dt));
}

}  // namespace Engine::Detail
