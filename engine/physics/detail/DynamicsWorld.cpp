#include "engine/physics/detail/DynamicsWorld.h"

#include <cmath>
#include <cstdint>

#include "engine/core/SceneNode.h"
#include "engine/physics/detail/BodyImpl.h"
#include "engine/physics/detail/CollisionObjectFields.h"

namespace Engine::Detail {
namespace {
// What Bullet's own pass would write to the motion state of: awake bodies that it moves itself.
bool HandsOver(const btRigidBody& body) {
  return body.isActive() && !body.isStaticOrKinematicObject();
}

}  // namespace

void DynamicsWorld::HandOver(btRigidBody& body) {
  btMotionState* state = body.getMotionState();
  if (state == nullptr) {
    return;
  }
  // Bullet's interpolation time: with no substeps and the latency interpolation on, the local time is zero.
  const btScalar time = (m_latencyMotionStateInterpolation && m_fixedTimeStep) ? m_localTime - m_fixedTimeStep
                                                                               : m_localTime * body.getHitFraction();
  const btVector3& spin = body.getInterpolationAngularVelocity();
  if (time != btScalar(0) || std::signbit(time) || !std::isfinite(spin.length2())) {
    synchronizeSingleMotionState(&body);
    return;
  }
  // Bullet's integration over no time: the origin plus the velocity times zero, and a turn whose axis is the spin
  // times zero (zeros of the spin's signs) and whose cosine is one, put before the rotation and normalised. A finite
  // spin takes neither Bullet's limit on the angle nor a branch where the two differ.
  const btTransform& from = body.getInterpolationWorldTransform();
  btTransform to;
  to.setOrigin(from.getOrigin() + body.getInterpolationLinearVelocity() * time);
  const btVector3 axis = spin * time;
  btQuaternion rotation = btQuaternion(axis.x(), axis.y(), axis.z(), btScalar(1)) * from.getRotation();
  rotation.safeNormalize();
  if (rotation.length2() > SIMD_EPSILON) {
    to.setRotation(rotation);
  } else {
    to.setBasis(from.getBasis());
  }
  state->setWorldTransform(to);
}

void DynamicsWorld::synchronizeMotionStates() {
  if (m_synchronizeAllMotionStates) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  // Asked for in stages, each reading what the one before fetched: how the bodies far ahead move, the transforms
  // and record of those nearer that Bullet hands over, the nodes of those nearer still. Bullet hands nothing over for
  // a kinematic body: its record and node are left alone. Every rigid body of this world is the engine's, its motion
  // state the body's record. Whether a body hands over is read once, at the stage that fetches its transforms, and
  // kept for the later stages in one bit per body (nothing a hand-over writes changes it for another body).
  constexpr int StateAhead = 16;
  constexpr int BodyAhead = 12;
  constexpr int RecordAhead = 8;
  constexpr int NodeAhead = 4;
  const int count = m_nonStaticRigidBodies.size();
  btRigidBody* const* bodies = count > 0 ? &m_nonStaticRigidBodies[0] : nullptr;
  // Bit k: body i + k hands over.
  std::uint32_t handing = 0;
  for (int i = 0; i < BodyAhead && i < count; ++i) {
    handing |= HandsOver(*bodies[i]) ? std::uint32_t{1} << i : 0;
  }
  for (int i = 0; i < count; ++i) {
    if (i + StateAhead < count) {
      const btRigidBody& ahead = *bodies[i + StateAhead];
      __builtin_prefetch(CollisionObjectFields::CollisionFlags(ahead));
      __builtin_prefetch(CollisionObjectFields::ActivationState(ahead));
    }
    if (i + BodyAhead < count) {
      const btRigidBody* ahead = bodies[i + BodyAhead];
      if (HandsOver(*ahead)) {
        handing |= std::uint32_t{1} << BodyAhead;
        __builtin_prefetch(&ahead->getInterpolationWorldTransform());
        __builtin_prefetch(&ahead->getInterpolationAngularVelocity());
        __builtin_prefetch(reinterpret_cast<const char*>(&ahead->getInterpolationAngularVelocity()) - 64);
      }
    }
    if ((handing >> RecordAhead) & 1) {
      __builtin_prefetch(bodies[i + RecordAhead]->getMotionState());
    }
    if ((handing >> NodeAhead) & 1) {
      const auto* record = static_cast<const BodyImpl*>(bodies[i + NodeAhead]->getMotionState());
      if (record != nullptr && record->node != nullptr) {
        record->node->PrefetchMoveFields();
      }
    }
    if (handing & 1) {
      HandOver(*bodies[i]);
    }
    handing >>= 1;
  }
}

}  // namespace Engine::Detail
