#pragma once
#include "engine/core/Behaviour.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Each step covers a fixed fraction (smoothingSpeed x step time, at most all) of the remaining way: a glide that slows
// as it arrives.
class FollowSmoothly : public Engine::Behaviour, public Interfaces::IFollowPosition {
 public:
  // Per second.
  float smoothingSpeed = 8.0f;

  static void Describe(Engine::Fields<FollowSmoothly>& f);

  Engine::Vec3 GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition, float timeType) override;
};

}  // namespace Ostwick::CameraSystem
