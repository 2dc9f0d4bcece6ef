#include "engine/physics/detail/DynamicsWorld.h"

#include "engine/core/SceneNode.h"
#include "engine/physics/detail/BodyImpl.h"

namespace Engine::Detail {

void DynamicsWorld::synchronizeMotionStates() {
  if (m_synchronizeAllMotionStates) {
    btDiscreteDynamicsWorld::synchronizeMotionStates();
    return;
  }
  // Asked for in three stages, each reading what the one before fetched: the bodies far ahead, the records of those
  // nearer, the nodes of those nearer still. Every rigid body of this world is the engine's, its motion state the
  // body's record.
  constexpr int BodyAhead = 12;
  constexpr int RecordAhead = 8;
  constexpr int NodeAhead = 4;
  const int count = m_nonStaticRigidBodies.size();
  for (int i = 0; i < count; ++i) {
    if (i + BodyAhead < count) {
      const btRigidBody* ahead = m_nonStaticRigidBodies[i + BodyAhead];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->getInterpolationWorldTransform());
      __builtin_prefetch(&ahead->getInterpolationLinearVelocity());
    }
    if (i + RecordAhead < count) {
      __builtin_prefetch(m_nonStaticRigidBodies[i + RecordAhead]->getMotionState());
    }
    if (i + NodeAhead < count) {
      const auto* record = static_cast<const BodyImpl*>(m_nonStaticRigidBodies[i + NodeAhead]->getMotionState());
      if (record != nullptr && record->node != nullptr) {
        record->node->PrefetchVersion();
        __builtin_prefetch(&record->node->children());
      }
    }
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive()) {
      synchronizeSingleMotionState(body);
    }
  }
}

}  // namespace Engine::Detail
