#pragma once
#include "engine/core/Behaviour.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera goes straight for its desired position at no more than maxSpeed, landing on it without overshoot.
class FollowWithSpeedLimit : public Engine::Behaviour, public Interfaces::IFollowPosition {
 public:
  // World units per second.
  float maxSpeed = 8.0f;

  static void Describe(Engine::Fields<FollowWithSpeedLimit>& f);

  Engine::Vec3 GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition, float timeType) override;
};

}  // namespace Ostwick::CameraSystem
