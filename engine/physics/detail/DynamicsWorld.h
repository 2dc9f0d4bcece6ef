#pragma once
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace Engine::Detail {

// Bullet's discrete world, with the hand-over of simulated transforms after each step done as a pass that asks the
// memory ahead of time: every awake body writes its node, and with thousands of debris cubes (each body, record and
// node a block of its own) the pass otherwise waits on memory body after body. What is handed over, and to whom, is
// Bullet's own.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void synchronizeMotionStates() override;

 private:
  // Bullet's hand-over of one body, to the bit, without the sine and cosine of the turn where it interpolates over no
  // time (every step of a world stepped with no substeps, as the engine's is).
  void HandOver(btRigidBody& body);
};

}  // namespace Engine::Detail
