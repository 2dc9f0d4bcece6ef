#pragma once
#include "engine/core/Behaviour.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera is always exactly at its desired position.
class FollowRigidly : public Engine::Behaviour, public Interfaces::IFollowPosition {
 public:
  static void Describe(Engine::Fields<FollowRigidly>&) {}

  Engine::Vec3 GetFollowPosition(Engine::Vec3, Engine::Vec3 desiredPosition, float) override { return desiredPosition; }
};

}  // namespace Ostwick::CameraSystem
