#include "engine/physics/detail/DynamicsWorld.h"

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

void DynamicsWorld::synchronizeMotionStates() {
  if (m_synchronizeAllMotionStates) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  // Asked for in stages, each reading what the one before fetched: how the bodies far ahead move, the transforms
  // and record of those nearer that Bullet hands over, the nodes of those nearer still. Bullet hands nothing over for
  // a kinematic body: its record and node are left alone. Every rigid body of this world is the engine's, its motion
  // state the body's record.
  constexpr int StateAhead = 16;
  constexpr int BodyAhead = 12;
  constexpr int RecordAhead = 8;
  constexpr int NodeAhead = 4;
  const int count = m_nonStaticRigidBodies.size();
  for (int i = 0; i < count; ++i) {
    if (i + StateAhead < count) {
      const btRigidBody& ahead = *m_nonStaticRigidBodies[i + StateAhead];
      __builtin_prefetch(CollisionObjectFields::CollisionFlags(ahead));
      __builtin_prefetch(CollisionObjectFields::ActivationState(ahead));
    }
    if (i + BodyAhead < count) {
      const btRigidBody* ahead = m_nonStaticRigidBodies[i + BodyAhead];
      if (HandsOver(*ahead)) {
        __builtin_prefetch(&ahead->getInterpolationWorldTransform());
        __builtin_prefetch(&ahead->getInterpolationAngularVelocity());
        __builtin_prefetch(reinterpret_cast<const char*>(&ahead->getInterpolationAngularVelocity()) - 64);
      }
    }
    if (i + RecordAhead < count) {
      const btRigidBody* ahead = m_nonStaticRigidBodies[i + RecordAhead];
      if (HandsOver(*ahead)) {
        __builtin_prefetch(ahead->getMotionState());
      }
    }
    if (i + NodeAhead < count) {
      const btRigidBody* ahead = m_nonStaticRigidBodies[i + NodeAhead];
      if (HandsOver(*ahead)) {
        const auto* record = static_cast<const BodyImpl*>(ahead->getMotionState());
        if (record != nullptr && record->node != nullptr) {
          record->node->PrefetchMoveFields();
        }
      }
    }
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (HandsOver(*body)) {
      synchronizeSingleMotionState(body);
    }
  }
}

}  // namespace Engine::Detail
