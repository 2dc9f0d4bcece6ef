#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Curve.h"
#include "game/CameraSystem/Interfaces/IFollowPosition.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera's speed depends on how far it is from where it should be: the curve maps the distance, as a fraction of
// maxDistance (1 at maxDistance and beyond), to a factor of followSpeed.
class FollowWithCurve : public Engine::Behaviour, public Interfaces::IFollowPosition {
 public:
  Engine::Curve followCurve = Engine::Curve::Linear(0, 0, 1, 1);
  // Must be above 0; at 0 or below the camera snaps to its desired position, which is said once.
  float maxDistance = 1.0f;
  // World units per second where the curve gives 1.
  float followSpeed = 5.0f;

  static void Describe(Engine::Fields<FollowWithCurve>& f);

  Engine::Vec3 GetFollowPosition(Engine::Vec3 currentPosition, Engine::Vec3 desiredPosition, float timeType) override;

 private:
  bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
