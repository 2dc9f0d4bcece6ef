#pragma once
#include "engine/core/Behaviour.h"
#include "game/CameraSystem/Interfaces/IFollowRotation.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Turns the camera gradually: the old and the new look points are pulled to within one unit of the camera, so that the
// blend (smoothingSpeed x step time of the way per step) acts on viewing directions rather than on far-away points.
class RotateSmoothly : public Engine::Behaviour, public Interfaces::IFollowRotation {
 public:
  bool isActive = true;
  // Per second.
  float smoothingSpeed = 8.0f;
  // Look straight at every new point (no smoothing at all).
  bool forceTeleportOnTargetChange = false;

  bool IsActive() const { return isActive; }
  void SetIsActive(bool active) { isActive = active; }

  static void Describe(Engine::Fields<RotateSmoothly>& f);

  Engine::Vec3 GetFollowRotation(Engine::Vec3 lastDesiredPosition, Engine::Vec3 desiredPosition,
                                 float timeType) override;
};

}  // namespace Ostwick::CameraSystem
